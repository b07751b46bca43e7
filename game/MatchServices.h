#pragma once
#include <string>

#include "engagement/AppEngagement.h"
#include "engine/Event.h"

namespace Assets::Scripts::Ads {
class GameAdManager;
}

// The application's services as the match flow and its screens ask them: the
// game's ad manager (queries, show calls, reward events), the rate gate with
// the review pop-up, the sharing switch, the configured links and the
// player's team. The application manager fills these in as it comes up; the
// ad calls go to the game's ad manager once the start-up has woken it, and
// until then no ad is loaded and sharing is on.
class MatchServices {
 public:
  static MatchServices& Get();
  // A fresh set (a new scene world, a test).
  static void Reset();

  // Ad manager: the live one's answers, else these stand-ins.
  bool showAds = true;
  bool rewardedLoaded = false, interstitialLoaded = false;
  int rewardedShows = 0, interstitialShows = 0;
  engine::Event<> OnRewardedVideoRewardGivenCallback, OnRewardedVideoDismissedCallback;
  bool IsRewardedLoaded() const;
  bool IsInterstitialLoaded() const;
  void showLoadedRewarded(int placement);
  void showLoadedInterstitials(int placement);
  // The ad manager's reward and dismissal reach the events above, for as long
  // as it lives (whichever set of services is current then).
  static void ConnectAdManager(Assets::Scripts::Ads::GameAdManager& ads);

  // Rate gate (the application manager's) and the store's review flow.
  RateGate& RateChecker() { return AppEngagement::Get().Gate(); }
  int ratePopups = 0;
  void ShowRatePopup();

  // Application manager.
  bool shareThisShotEnabled = true;
  std::string Environment = "prod";
  bool IsShareThisShotEnabled() const { return shareThisShotEnabled; }

  // Configured links.
  std::string storeLink = "https://play.google.com/store/apps/details?id=com.kelvara.doredazi";
  std::string instagramLink = "https://www.instagram.com/kelvaragames/";
  std::string tiktokLink = "https://www.tiktok.com/@kelvaragames";
  std::string facebookLink = "fb://profile/kelvaragames";

  // The player's team: the record's when there is one, else this stand-in.
  std::string TeamName;
  std::string PlayerTeamName() const;
};
