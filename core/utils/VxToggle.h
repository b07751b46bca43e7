#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Toggle.h"

namespace StandardModules::UI {

// Runs scene-bound callbacks when the toggle on its object turns on or off,
// while toggleEnabled is set.
class VxToggle : public engine::Behaviour {
 public:
  bool toggleEnabled = false;
  engine::Event<> onToggledOn, onToggledOff;

  void Awake() override;

 private:
  void OnValueChanged(bool isOn);

  engine::Ref<engine::Toggle> _toggle;
};

}  // namespace StandardModules::UI
