#pragma once
#include <functional>

#include "engine/GameObject.h"

// The strip along the bottom of the play screen: on a phone with a screen
// notch it grows to 140 high and moves 25 up, clear of the home bar.
class BottomBar final : public engine::Behaviour {
 public:
  // Whether the device has a screen notch; none on this platform.
  static std::function<bool()> hasScreenNotch;

  void Awake() override;
};
