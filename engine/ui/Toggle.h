#pragma once
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch; a click flips it. Its graphic (a check mark) shows
// while it is on.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool isOn() const { return isOn_; }
  void setIsOn(bool on);  // tells the listeners when it changes
  void SetIsOnWithoutNotify(bool on);
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
