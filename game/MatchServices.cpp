#include "game/MatchServices.h"

#include <memory>

#include "engagement/rate/RateReview.h"
#include "engine/Log.h"
#include "game/UserData.h"

namespace {
std::unique_ptr<MatchServices>& Slot() {
  static std::unique_ptr<MatchServices> services = std::make_unique<MatchServices>();
  return services;
}
}  // namespace

MatchServices& MatchServices::Get() { return *Slot(); }

void MatchServices::Reset() {
  Slot() = std::make_unique<MatchServices>();
  AppEngagement::Get().RateChecker.reset();
}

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
  RateReview::ShowStoreReview();
}

std::string MatchServices::PlayerTeamName() const {
  UserData* record = UserData::Instance();
  if (record && record->isInitialized && !record->TeamName().empty()) return record->TeamName();
  return TeamName;
}
