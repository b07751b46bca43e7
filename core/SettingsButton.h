#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

// The settings panel's buttons: pause, the panel toggle and the privacy page.
class SettingsButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> holder;

  void Pause();
  void UnPause();
  void ChangeState();
  void PrivacyPolicy();
  void Rating() {}
  void Share() {}
};
