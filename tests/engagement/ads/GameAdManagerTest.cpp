/*
 * Follows the ad manager from waking to closing ads, with the house ads and the network both in
 * play. In the first run with the experiment on, a house banner fills the first two minutes and
 * one house full-screen ad can stand in for a rewarded ad; in later runs the network starts at
 * once. WakeAndSettle() plays the start-up's part and runs 3 s, enough for the SDK to start and
 * make its first loads. The rest checks what can stop an ad: spacing, switches in the application
 * manager, an excluded device and missing units.
 */
#include <memory>

#include "AdsFixture.h"
#include "engagement/ads/VxAdDebugInfo.h"
#include "engine/DateTime.h"
#include "engine/PlayerPrefs.h"
#include "engine/input/Input.h"

namespace ads_test {
namespace {

using StandardModules::Ads::VxAdType;

// The registered host for this kind of house ad, or null if none was registered.
RandomVxAdPrefab* Host(VxAdType type) { return RandomVxAdPrefab::Registered(type); }
// Tolerates a missing host, so it can also be asked in runs without house ads.
bool Showing(VxAdType type) { return Host(type) && Host(type)->currentAd; }

// The other ad tests repeat these unit ids as literals, so a change of units has to be made there
// too. Of the SDK key only the length is checked.
TEST_F(AdsTest, TheGameSuppliesOneUnitPerKindUnderTheNetworkKey) {
  EXPECT_EQ(ads()._bannerDict.at("Applovin"), std::vector<std::string>{"3f49ff2b38305b2a"});
  EXPECT_EQ(ads()._interstitialDict.at("Applovin"), std::vector<std::string>{"35d85126b368f250"});
  EXPECT_EQ(ads()._rewardedDict.at("Applovin"), std::vector<std::string>{"83f6cb3517c166fc"});
  EXPECT_TRUE(ads()._appOpenDict.empty());
  EXPECT_EQ(ads().applovinSdkKey.size(), 86u);
}

TEST_F(AdsTest, FirstRunShowsTheHouseBannerForTwoMinutesThenStartsTheNetwork) {
  UseHouseAds();
  int woken = 0;
  WakeAndSettle(&woken);
  EXPECT_TRUE(Showing(VxAdType::VxBanner));
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 0);
  EXPECT_EQ(woken, 0) << "whoever waits is released when the network starts";
  EXPECT_TRUE(log.Contains("Turning on a Vx Ad at location Bottom"));
  // Every 30 s the house banner takes a fresh creative; past 120 s the network starts.
  Seconds(115);
  EXPECT_TRUE(Showing(VxAdType::VxBanner));
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 0);
  // 118 s have passed so far, 2 s short of the window. Another 35 s reach 153 s, beyond the limit
  // and the 30 s change that follows it.
  Seconds(35);
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 1);
  EXPECT_FALSE(Showing(VxAdType::VxBanner)) << "the network's start stops the house banner";
  // The SDK needs a moment to start, and the waiter is released after that, once.
  Seconds(3);
  EXPECT_EQ(woken, 1);
  EXPECT_TRUE(ads().isAdSDKInitialized());
  EXPECT_TRUE(AdMediationSdk::ShownBanner().has_value());
}

// Switching ads off hides the house banner but does not stop its timer: the network still starts
// after the window, because rewarded ads are the player's own choice and stay available.
TEST_F(AdsTest, WithAdsOffInTheHouseBannerWindowTheNetworkStillStartsForRewardedAds) {
  UseHouseAds();
  manager->showAds = false;
  WakeAndSettle();
  EXPECT_FALSE(Showing(VxAdType::VxBanner));
  // With the 3 s of waking this makes 153 s, as in the test above.
  Seconds(150);
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 1);
  EXPECT_FALSE(AdMediationSdk::ShownBanner().has_value()) << "no banner with ads off";
  EXPECT_TRUE(AdMediationSdk::IsRewardedAdReady("83f6cb3517c166fc"));
}

TEST_F(AdsTest, FirstRunOffersTheHouseFullScreenAdAsRewardedOnce) {
  UseHouseAds();
  WakeAndSettle();
  EXPECT_TRUE(ads().IsRewardedLoaded()) << "no network ad is loaded, the house ad stands in";
  std::vector<std::string> order;
  ads().OnRewardedVideoRewardGivenCallback.Add([&] { order.push_back("reward"); });
  ads().OnRewardedVideoDismissedCallback.Add([&] { order.push_back("dismissed"); });
  // Compared as a difference, so that views sent before the ad opened do not matter.
  const size_t views = Sent("Ad View").size();
  ads().showLoadedRewarded(0);
  ASSERT_TRUE(Showing(VxAdType::VxInterstitial));
  // What the one showing leaves in the prefs; the last check finds a second one refused.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("vxinterstitialsleft"), -1);
  ASSERT_EQ(Sent("Ad View").size(), views + 1) << "the creative's view";
  EXPECT_NE(Sent("Ad View").back().payload.find("\"type_2\":\"Vx_Ad\""), std::string::npos);
  // The time the ad stays open shows up in the log line about how long the user took.
  Seconds(2);
  Host(VxAdType::VxInterstitial)->closeButton->onClick();
  EXPECT_FALSE(Showing(VxAdType::VxInterstitial));
  // The reward must come before the dismissal, in the same order as for a network ad, so listeners
  // need not know which kind was shown.
  EXPECT_EQ(order, (std::vector<std::string>{"reward", "dismissed"}));
  EXPECT_TRUE(log.Contains("It took the user 2"));
  EXPECT_FALSE(ads().DisplayVxInterstitial()) << "one per installation";
}

TEST_F(AdsTest, TheBackKeyClosesTheHouseFullScreenAdWithTheReward) {
  UseHouseAds();
  WakeAndSettle();
  int rewards = 0, dismissals = 0;
  ads().OnRewardedVideoRewardGivenCallback.Add([&] { ++rewards; });
  ads().OnRewardedVideoDismissedCallback.Add([&] { ++dismissals; });
  ads().showLoadedRewarded(0);
  // The back key arrives as Escape. It has to do the same as the close button, with the reward and
  // the dismissal each given once.
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
  Frames(2);
  EXPECT_FALSE(Showing(VxAdType::VxInterstitial));
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(dismissals, 1);
}

// The banner and the full-screen ad share one host class, so stopping the banner must not run the
// callbacks of the rewarded ad.
TEST_F(AdsTest, ClosingTheHouseBannerHostGrantsNothing) {
  UseHouseAds();
  WakeAndSettle();
  int rewards = 0, dismissals = 0;
  ads().OnRewardedVideoRewardGivenCallback.Add([&] { ++rewards; });
  ads().OnRewardedVideoDismissedCallback.Add([&] { ++dismissals; });
  ads().StopVxBannerAds();
  EXPECT_FALSE(Showing(VxAdType::VxBanner));
  // Neither counter can go below zero, so a sum of 0 means that both are 0.
  EXPECT_EQ(rewards + dismissals, 0);
}

// The experiment is on here as well; what keeps the house banner away is that the first run is
// over.
TEST_F(AdsTest, LaterRunsStartTheNetworkAtOnceWithItsBannerAndLoads) {
  UseHouseAds();
  NotFirstRun();
  int woken = 0;
  WakeAndSettle(&woken);
  EXPECT_FALSE(ads().IsFirstSession());
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 1);
  EXPECT_EQ(woken, 1);
  EXPECT_FALSE(Host(VxAdType::VxBanner)) << "no house banner";
  auto banner = AdMediationSdk::ShownBanner();
  ASSERT_TRUE(banner.has_value());
  EXPECT_EQ(banner->adUnitId, "3f49ff2b38305b2a");
  EXPECT_EQ(banner->position, platform::ads::BannerPosition::BottomCenter);
  EXPECT_TRUE(ads().IsInterstitialLoaded());
  EXPECT_TRUE(ads().IsRewardedLoaded());
  EXPECT_TRUE(AdMediationSdk::IsMuted());
  EXPECT_FALSE(AdMediationSdk::IsCreativeDebuggerEnabled());
  // The header-bidding requests before the banner and the first interstitial.
  ASSERT_EQ(HeaderBiddingSdk::Requests().size(), 2u);
  EXPECT_EQ(HeaderBiddingSdk::Requests()[0]->width(), 320);
  EXPECT_EQ(HeaderBiddingSdk::Requests()[0]->height(), 50);
  EXPECT_EQ(HeaderBiddingSdk::Requests()[1]->width(), 0);
  // The fixture keeps the log switched on, so a key written to it during the start would be found
  // here.
  EXPECT_FALSE(log.Contains(ads().applovinSdkKey)) << "the SDK key is never logged";
  EXPECT_FALSE(log.Contains("8c2e4a6f0b1d3957e8a2c4f6b0d19375")) << "nor the header-bidding key";
}

TEST_F(AdsTest, ATabletAsksForTheWideHeaderBiddingBanner) {
  NotFirstRun();
  // A screen of 5 by 8 inches at this density. It is set before waking, because the banner's bid
  // is requested during the start.
  engine::Application::Facts().screenWidth = 1600;
  engine::Application::Facts().screenHeight = 2560;
  engine::Application::Facts().dpi = 320;
  WakeAndSettle();
  ASSERT_FALSE(HeaderBiddingSdk::Requests().empty());
  EXPECT_EQ(HeaderBiddingSdk::Requests()[0]->width(), 728);
  EXPECT_EQ(HeaderBiddingSdk::Requests()[0]->height(), 90);
}

TEST_F(AdsTest, InterstitialsAreSpacedOnTheLocalClock) {
  struct Case {
    int interval;
    double after;
    bool shows;
    const char* line;
  };
  // The wait must be longer than the interval, not equal to it: at exactly 14 s the ad is refused
  // with 0 seconds to go, at 14.1 s it shows. With an interval of 25 s and 20 s gone, 5 s remain.
  const Case cases[] = {
      {14, 14.0, false, "need to wait 0 more seconds"},
      {14, 14.1, true, "interstitial ad ready"},
      {25, 20.0, false, "need to wait 5 more seconds"},
  };
  NotFirstRun();
  WakeAndSettle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    ASSERT_TRUE(ads().IsInterstitialLoaded());
    log.Clear();
    manager->TimeBetweenInterstitials = c.interval;
    // Sets the starting point by hand, so that `after` is the whole time passed. Advancing the
    // clock runs no frames and so adds nothing to it.
    ads().showLastInterstitialTime = engine::DateTime::Now();
    clock->Advance(c.after);
    ads().showLoadedInterstitials(0);
    EXPECT_EQ(AdMediationSdk::ShownFullScreen().has_value(), c.shows);
    EXPECT_TRUE(log.Contains(c.line));
    if (c.shows) {
      // The ad must be closed and the next one loaded before the following case, and the close
      // button needs a moment to appear.
      Seconds(3);
      AdMediationSdk::TapClose();
    }
    Seconds(3);  // the next one loads
  }
}

// An attempt that finds no ad still starts the wait again: 30 s have passed, so the interval of 25
// s allows it, and from then on the time counts from this attempt.
TEST_F(AdsTest, AnAttemptWithNothingReadyStillStampsTheTime) {
  NotFirstRun();
  manager->TimeBetweenInterstitials = 25;
  ads().showLastInterstitialTime = engine::DateTime::Now();
  clock->Advance(30);
  ads().showLoadedInterstitials(0);  // before the SDK has anything
  const engine::DateTime firstAttempt = engine::DateTime::Now();
  EXPECT_TRUE(log.Contains("Interstitial ad not loaded"));
  WakeAndSettle();
  ASSERT_TRUE(ads().IsInterstitialLoaded());
  // Waking has already used some of the 20 s, so only the rest is added. That leaves 25 - 20 = 5 s
  // to wait.
  clock->Advance(20 - (engine::DateTime::Now() - firstAttempt).TotalSeconds());
  log.Clear();
  ads().showLoadedInterstitials(0);  // 20 s after the first attempt
  EXPECT_FALSE(AdMediationSdk::ShownFullScreen().has_value());
  EXPECT_TRUE(log.Contains("need to wait 5 more seconds"));
}

TEST_F(AdsTest, DismissingAnInterstitialStampsTheTimeAndLoadsTheNext) {
  NotFirstRun();
  WakeAndSettle();
  clock->Advance(15);
  ads().showLoadedInterstitials(0);
  ASSERT_TRUE(AdMediationSdk::ShownFullScreen().has_value());
  EXPECT_FALSE(AdMediationSdk::TapClose()) << "the close button shows after a moment";
  Seconds(2.5f);
  int dismissed = 0;
  ads().OnInterstitialDismissedCallback.Add([&] { ++dismissed; });
  // Taken just before the tap: the stamp must be no older than this, so the spacing runs from the
  // closing of the ad and not from its opening.
  const engine::DateTime closedAt = engine::DateTime::Now();
  EXPECT_TRUE(AdMediationSdk::TapClose());
  Frames(2);
  EXPECT_EQ(dismissed, 1);
  EXPECT_GE(ads().showLastInterstitialTime.ticks, closedAt.ticks);
  Seconds(2);
  EXPECT_TRUE(ads().IsInterstitialLoaded());
}

TEST_F(AdsTest, ARewardedNetworkAdRewardsThenDismissesAndLoadsAgain) {
  NotFirstRun();
  WakeAndSettle();
  std::vector<std::string> order;
  ads().OnRewardedVideoRewardGivenCallback.Add([&] { order.push_back("reward"); });
  ads().OnRewardedVideoDismissedCallback.Add([&] { order.push_back("dismissed"); });
  ads().showLoadedRewarded(0);
  auto shown = AdMediationSdk::ShownFullScreen();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->kind, platform::ads::AdKind::Rewarded);
  // Long enough for the reward to be earned; closing the ad then brings the reward first and the
  // dismissal second.
  Seconds(6);
  EXPECT_TRUE(AdMediationSdk::ShownFullScreen()->rewardEarned);
  AdMediationSdk::TapClose();
  Frames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"reward", "dismissed"}));
  Seconds(2);
  EXPECT_TRUE(ads().IsRewardedLoaded());
}

// The switch works when rewarded ads are to be loaded, so none ever becomes ready, while
// interstitials load as usual.
TEST_F(AdsTest, HideRewardedRefusesRewardedLoads) {
  NotFirstRun();
  manager->hideRewarded = 1;
  WakeAndSettle();
  EXPECT_TRUE(log.Contains("AdManager: loadAvailableRewardedVideos Return -  VxGameManager.Instance.hideRewarded."));
  EXPECT_FALSE(ads().IsRewardedLoaded());
  EXPECT_TRUE(ads().IsInterstitialLoaded());
}

TEST_F(AdsTest, NoAdsLeavesOutBannerAndInterstitialsButNotRewarded) {
  NotFirstRun();
  manager->showAds = false;
  WakeAndSettle();
  EXPECT_FALSE(AdMediationSdk::ShownBanner().has_value());
  EXPECT_FALSE(ads().IsInterstitialLoaded());
  EXPECT_TRUE(ads().IsRewardedLoaded());
  // Long enough to rule out the spacing as the reason, so the refusal can only come from showAds.
  clock->Advance(60);
  ads().showLoadedInterstitials(0);
  EXPECT_TRUE(log.Contains("Not showing ads because VxGameManager.Instance.showAds is false"));
}

TEST_F(AdsTest, AnExcludedDeviceStartsNoSdkYetReleasesTheWaiter) {
  NotFirstRun();
  manager->deviceExclusionSettings = std::make_shared<StandardModule::DeviceExclusionInfo>();
  // The name under which the test platform reports its device.
  manager->deviceExclusionSettings->exclusionList = {"linux-pc"};
  int woken = 0;
  WakeAndSettle(&woken);
  EXPECT_EQ(woken, 1);
  // Here "initialized" means that the ad stage is over, not that ads can be had. The start-up
  // waits for it and would otherwise hang on such a device.
  EXPECT_TRUE(ads().isAdSDKInitialized());
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 0);
  EXPECT_FALSE(ads().IsRewardedLoaded());
  EXPECT_FALSE(ads().IsInterstitialLoaded());
}

// A second start connects the manager to the SDK's events again. If the earlier handlers stayed,
// one ad would give two rewards and be reported twice.
TEST_F(AdsTest, ASecondSdkStartFiresEveryCallbackOnce) {
  NotFirstRun();
  WakeAndSettle();
  ads().StartAdSdk();  // the connection came back after an offline start
  Seconds(3);
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 2);
  int rewards = 0, dismissals = 0;
  ads().OnRewardedVideoRewardGivenCallback.Add([&] { ++rewards; });
  ads().OnRewardedVideoDismissedCallback.Add([&] { ++dismissals; });
  const size_t viewsBefore = Sent("Ad View").size();
  ads().showLoadedRewarded(0);
  Seconds(6);
  AdMediationSdk::TapClose();
  Frames(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(dismissals, 1);
  EXPECT_EQ(Sent("Ad View").size(), viewsBefore + 1);
  // Counted over the whole run; no other rewarded ad was shown, so a single impression is
  // expected.
  size_t rewardedImpressions = 0;
  for (const auto& e : platform::AnalyticsService::Events())
    for (const auto& p : e.parameters)
      if (e.name == "ad_impression" && p.name == "ad_format" && p.value == platform::NamedValue::Value("REWARDED"))
        ++rewardedImpressions;
  EXPECT_EQ(rewardedImpressions, 1u);
}

TEST_F(AdsTest, NoUnitsOrAnotherNetworkStartNoSdk) {
  struct Case {
    const char* name;
    bool clearUnits;
    StandardModule::AdNetworkType network;
  };
  const Case cases[] = {{"no units", true, StandardModule::AdNetworkType::ApplovinMax},
                        {"ironSource", false, StandardModule::AdNetworkType::IronSource}};
  NotFirstRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.clearUnits) ads()._bannerDict = ads()._interstitialDict = ads()._rewardedDict = {};
    manager->adNetwork = c.network;
    int woken = 0;
    WakeAndSettle(&woken);
    EXPECT_EQ(AdMediationSdk::InitializeCount(), 0);
    // Unlike on an excluded device, the waiter is not released here.
    EXPECT_EQ(woken, 0);
    EXPECT_TRUE(log.Contains("starting GameAdManager"));
  }
}

TEST_F(AdsTest, TheDebugOverlayDescribesTheDecisions) {
  UseHouseAds();
  WakeAndSettle();
  const std::string text = StandardModules::Analytics::VxAdDebugInfo::Describe();
  EXPECT_NE(text.find("AB Group: FirstSession120Seconds\n"), std::string::npos) << text;
  EXPECT_NE(text.find("First session: True\n"), std::string::npos);
  // The window of 120 s less the 3 s that WakeAndSettle() runs.
  EXPECT_NE(text.find("Vx Banners secs left: 117\n"), std::string::npos);
  EXPECT_NE(text.find("Next interstitial is Vx Ad: True\n"), std::string::npos);
  // The network has not started yet in the house banner's window, so no real banner was asked for.
  EXPECT_NE(text.find("Real banner fill: NotRequested\n"), std::string::npos);
  EXPECT_NE(text.find("Preload stage: "), std::string::npos);
}

}  // namespace
}  // namespace ads_test
