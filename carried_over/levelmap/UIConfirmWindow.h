#pragma once
#include <cstdint>

#include "carried_over/levelmap/DemoButton.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace Assets::Plugins::SmartLevelsMap::Scripts {

// A yes/no window over the level map; either answer closes it.
class UIConfirmWindow : public engine::Behaviour {
 public:
  engine::Ref<DemoButton> YesButton, NoButton;
  int32_t SelectedLevelNumber = 0;

  void OnEnable() override;
  void OnDisable() override;
  void SetActive(bool active);

 private:
  void Close(DemoButton* sender, const EventArgs& e);
  DemoButton::Token yes_ = 0, no_ = 0;
};

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
