#pragma once
#include <functional>

namespace platform {

// Stand-in for the social SDK: initialisation with a completion and a
// hide-game callback, and app-activation reports.
class SocialSdk {
 public:
  static bool IsInitialized();
  // Completes on a later frame.
  static void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame);
  static void ActivateApp();
  static int ActivationCount();
  // The platform asks the game to hide (false) or show (true) itself.
  static void RaiseHideGame(bool isGameShown);
  static void Reset();
};

}  // namespace platform
