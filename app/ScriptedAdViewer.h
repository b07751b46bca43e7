#pragma once
#include "engine/Component.h"

namespace app {

// The viewer of a run that no player watches: it sits through every
// full-screen ad as a player would and closes it, an interstitial once its
// close button shows, a rewarded ad once the reward is earned, and the house
// full-screen ad after a short look. The banner stays.
class ScriptedAdViewer : public engine::Behaviour {
 public:
  static constexpr float kHouseAdSeconds = 3;

  static ScriptedAdViewer* Begin();
  void Update() override;
};

}  // namespace app
