#include "game/MatchServices.h"

#include <memory>

#include "engine/Log.h"

namespace {
std::unique_ptr<MatchServices>& Slot() {
  static std::unique_ptr<MatchServices> services = std::make_unique<MatchServices>();
  return services;
}
}  // namespace

MatchServices& MatchServices::Get() { return *Slot(); }

void MatchServices::Reset() { Slot() = std::make_unique<MatchServices>(); }

void MatchServices::showLoadedRewarded(int) {
  ++rewardedShows;
  engine::Debug::Log("showLoadedRewarded");
}

void MatchServices::showLoadedInterstitials(int) {
  ++interstitialShows;
  engine::Debug::Log("showLoadedInterstitials");
}

void MatchServices::ShowRatePopup() {
  ++ratePopups;
  engine::Debug::Log("ShowRatePopup");
}
