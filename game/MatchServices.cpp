/*
 * Gives the match flow one place to ask about ads, rating and the player's team. The query methods
 * turn to the live owner first, the ad manager in the scene or the user record, and fall back to
 * this object's own fields. The object sits in a static slot built on first use.
 */
#include "game/MatchServices.h"

#include <memory>

#include "engagement/GameAdManager.h"
#include "engagement/rate/RateReview.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/UserData.h"

namespace {

using Assets::Scripts::Ads::GameAdManager;

// The ad manager once the start-up has made it; none in a match on its own.
GameAdManager* LiveAds() { return engine::FindObjectOfType<GameAdManager>(); }

std::unique_ptr<MatchServices>& Slot() {
  static std::unique_ptr<MatchServices> services = std::make_unique<MatchServices>();
  return services;
}
}  // namespace

MatchServices& MatchServices::Get() { return *Slot(); }

// Destroys the current set, so a reference obtained from Get must not be kept across this call.
// The rate gate lives in AppEngagement and is cleared separately.
void MatchServices::Reset() {
  Slot() = std::make_unique<MatchServices>();
  AppEngagement::Get().RateChecker.reset();
}

bool MatchServices::IsRewardedLoaded() const {
  if (GameAdManager* ads = LiveAds()) return ads->IsRewardedLoaded();
  return rewardedLoaded;
}

bool MatchServices::IsInterstitialLoaded() const {
  if (GameAdManager* ads = LiveAds()) return ads->IsInterstitialLoaded();
  return interstitialLoaded;
}

void MatchServices::showLoadedRewarded(int placement) {
  // Counted and logged even when no ad manager is there to show anything.
  ++rewardedShows;
  engine::Debug::Log("showLoadedRewarded");
  if (GameAdManager* ads = LiveAds()) ads->showLoadedRewarded(placement);
}

void MatchServices::showLoadedInterstitials(int placement) {
  ++interstitialShows;
  engine::Debug::Log("showLoadedInterstitials");
  if (GameAdManager* ads = LiveAds()) ads->showLoadedInterstitials(placement);
}

void MatchServices::ConnectAdManager(GameAdManager& ads) {
  const engine::Object* owner = &ads;
  // Removing this owner's handlers first lets the method be called again for the same manager
  // without each reward being passed on twice.
  ads.OnRewardedVideoRewardGivenCallback.RemoveAll(owner);
  ads.OnRewardedVideoDismissedCallback.RemoveAll(owner);
  ads.OnRewardedVideoRewardGivenCallback.Add([] { Get().OnRewardedVideoRewardGivenCallback(); }, owner);
  ads.OnRewardedVideoDismissedCallback.Add([] { Get().OnRewardedVideoDismissedCallback(); }, owner);
}

void MatchServices::ShowRatePopup() {
  ++ratePopups;
  engine::Debug::Log("ShowRatePopup");
  RateReview::ShowStoreReview();
}

std::string MatchServices::PlayerTeamName() const {
  UserData* record = UserData::Instance();
  // A record that is not yet initialized, or has an empty team name, does not count.
  if (record && record->isInitialized && !record->TeamName().empty()) return record->TeamName();
  return TeamName;
}
