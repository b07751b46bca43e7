#pragma once
#include <functional>

#include "core/Singleton.h"

namespace Assets::Scripts::Ads {

// The game's ad manager as far as the start-up reaches it: woken once at the
// ad stage and started again when the connection returns after an offline
// start. No mediation SDK runs here yet, so the wake-up callback is kept but
// never answered.
class GameAdManager : public Singleton<GameAdManager> {
 public:
  std::function<void()> onAdSDKInitialized;
  int startCount = 0;

  void WakeUp(std::function<void()> onWakeUpComplete);
  void StartAdSdk();
};

}  // namespace Assets::Scripts::Ads
