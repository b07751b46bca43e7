/*
 * Tests the network's controller and event listener against a scripted mediation SDK, where fills,
 * failures and latencies are set beforehand and time moves with the test clock. The SDK's load,
 * display, click and revenue events reach the listener, which plans retries, keeps running totals
 * in the prefs and reports to the attribution and analytics services. Revenue is collected during
 * a run and sent as one purchase when the SDK is next started. Tests that start the SDK call
 * NotFirstRun() first, and set the script values they depend on before the start.
 */
#include "AdsFixture.h"
#include <deque>
#include <map>

#include "engagement/ads/ApplovinMaxAdEventListener.h"
#include "engagement/ads/ApplovinMaxController.h"
#include "engine/PlayerPrefs.h"

namespace ads_test {
namespace {

using Vx::ApplovinMax::ApplovinMaxAdEventListener;
using Vx::ApplovinMax::ApplovinMaxController;

// The listener the controller holds at this moment. It is dereferenced at once, so it must exist
// by then; the one test that uses this wakes the ads first.
ApplovinMaxAdEventListener& Listener() { return *ApplovinMaxController::Instance().applovinMaxAdEventListener; }

// Reads a text field of a JSON payload. A missing key gives "(none)", which keeps it apart from an
// empty value; malformed JSON or a value that is not a string throws.
std::string Field(const std::string& payload, const std::string& key) {
  return nlohmann::json::parse(payload).value(key, std::string("(none)"));
}

TEST_F(AdsTest, RetryDelaysGrowWithTheFailuresInARow) {
  struct Case {
    const char* name;
    bool withManager;
    int logic, most;
    std::vector<float> delays;  // after failures 1, 2, ...
  };
  // Logic 0 doubles and logic 1 and 2 add 10 s per failure; 0 and 2 respect the manager's maximum,
  // 1 does not. With logic 2 and a maximum of 25, the third failure would wait 30 s and gets 25.
  // Doubling also has a ceiling of its own: under a maximum of 100 the seventh failure still waits
  // 64 s. Without a manager the delay stops at 16 s.
  const Case cases[] = {
      {"defaults", true, 0, 4, {2, 4, 4}},
      {"linear", true, 1, 4, {10, 20, 30}},
      {"linear, bounded", true, 2, 25, {10, 20, 25, 25}},
      {"doubling, bounded", true, 0, 100, {2, 4, 8, 16, 32, 64, 64}},
      {"no application manager", false, 0, 0, {2, 4, 8, 16, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager is not made again, so this case has to stay last in the table. It is destroyed
    // immediately because no frame runs before the delay is asked for.
    if (!c.withManager) engine::Object::DestroyImmediate(manager->gameObject());
    if (c.withManager) {
      // The experiment is looked up in two steps: its key gives the group, and the group gives the
      // number of the logic.
      VxGameManager::experimentKeys["ADREFRESHLOGIC"] = "B";
      VxGameManager::experimentValues["B"] = c.logic;
      manager->MaxAdRefetchDelay = c.most;
    }
    // The failure count passed in starts at 1, the index at 0.
    for (size_t n = 0; n < c.delays.size(); ++n)
      EXPECT_EQ(ApplovinMaxAdEventListener::GetRetryDelay(static_cast<int>(n) + 1), c.delays[n]) << n + 1;
  }
}

TEST_F(AdsTest, FailedLoadsRetryAfterTheirDelay) {
  // The script hands out `loads` in the order in which the loads are asked for, so the position of
  // an entry decides which kind of ad it hits. A failure in third place hits the first
  // interstitial, one in fourth place the reload after a failed display.
  struct Case {
    const char* name;
    std::deque<Load> loads;  // rewarded, banner, interstitial (after its bid), then the reloads
    bool displayFailure;
    platform::ads::AdKind kind;
    double retryAfter;
  };
  const Case cases[] = {
      {"interstitial no fill", {Load::Fill, Load::Fill, Load::NoFill}, false, platform::ads::AdKind::Interstitial, 2},
      {"rewarded failure", {Load::Failure, Load::Fill, Load::Fill}, false, platform::ads::AdKind::Rewarded, 2},
      // A display failure already counted one: the failed reload waits 4 s for
      // an interstitial, 2 s for a rewarded ad.
      {"interstitial display then load", {Load::Fill, Load::Fill, Load::Fill, Load::NoFill}, true,
       platform::ads::AdKind::Interstitial, 4},
      {"rewarded display then load", {Load::Fill, Load::Fill, Load::Fill, Load::NoFill}, true,
       platform::ads::AdKind::Rewarded, 2},
  };
  NotFirstRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdMediationSdk::Reset();
    RandomVxAdPrefab::AdInstances().clear();
    // The ad manager and the listener are made anew for each case, since failures counted in one
    // case would lengthen the delay in the next. The listener is looked for by name because it may
    // not exist yet in the first round.
    engine::Object::DestroyImmediate(ads().gameObject());
    if (auto* old = engine::GameObject::Find("ApplovinMaxAdEventListener")) engine::Object::DestroyImmediate(old);
    MediationScript& s = AdMediationSdk::script();
    s.fillRate = 1;
    s.loadFailureRate = 0;
    s.loadLatencySeconds = 1;
    s.loads = c.loads;
    s.displayFails = {c.displayFailure};
    const bool inter = c.kind == platform::ads::AdKind::Interstitial;
    const std::string unit = inter ? "35d85126b368f250" : "83f6cb3517c166fc";
    auto ready = [&] { return inter ? AdMediationSdk::IsInterstitialReady(unit) : AdMediationSdk::IsRewardedAdReady(unit); };
    double failedAt = -1;
    // Notes the time of the failed load on the test clock; -1 means none has failed so far.
    auto failed = [&](const std::string&, platform::ads::ErrorInfo) { failedAt = clock->MonotonicSeconds(); };
    if (inter)
      AdMediationSdk::Interstitial().OnAdLoadFailedEvent.Add(failed);
    else
      AdMediationSdk::Rewarded().OnAdLoadFailedEvent.Add(failed);
    ads().WakeUp({});
    bool shown = false;
    // Runs until the first failed load, for ten seconds at most. In the display cases the ad is
    // shown once as soon as it is ready; that display fails, and the reload it causes takes the
    // fourth entry, whose failure is the one timed.
    for (int frame = 0; frame < 600 && failedAt < 0; ++frame) {
      Frames(1);
      if (c.displayFailure && !shown && ready()) {
        shown = true;
        // Gets past the minimum time between interstitials, which would otherwise refuse the show.
        clock->Advance(20);
        inter ? ads().showLoadedInterstitials(0) : ads().showLoadedRewarded(0);
      }
    }
    ASSERT_GE(failedAt, 0);
    ASSERT_FALSE(ready());
    // The moment the retry should be ready. A failure at 3 s with a delay of 2 s and a load of 1 s
    // gives 6 s: the ad must be missing at 5.8 s and present at 6.2 s.
    const double loaded = failedAt + c.retryAfter + s.loadLatencySeconds;
    Seconds(static_cast<float>(loaded - clock->MonotonicSeconds() - 0.2));
    EXPECT_FALSE(ready()) << "not before the delay";
    Seconds(0.4f);
    EXPECT_TRUE(ready()) << "the retry loaded";
  }
}

// Banner loads and their revenue add up in the prefs. The tenth load sends a single view for all
// ten and sets both back to zero, so the eleventh counts as 1 again.
TEST_F(AdsTest, TenBannerLoadsMakeOneAdView) {
  NotFirstRun();
  // Set before the SDK starts, so that the first refresh already keeps to it.
  AdMediationSdk::script().bannerRefreshSeconds = 5;
  WakeAndSettle();  // the first load
  // Counts over all events so far, so the result is a running total and not the number since the
  // last call.
  auto bannerViews = [&] {
    size_t n = 0;
    for (const auto& e : Sent("Ad View"))
      if (Field(e.payload, "ad_type") == "banner") ++n;
    return n;
  };
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_BANNER_IMPRESSION), 1);
  // A load takes 1 s after each 5 s refresh.
  Seconds(6 * 8 + 1);  // loads 2 to 9
  EXPECT_EQ(bannerViews(), 0u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_BANNER_IMPRESSION), 9);
  const float sum = engine::PlayerPrefs::GetFloat(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_BANNER_REVENUE);
  EXPECT_GT(sum, 0);
  // One full cycle, 5 s of refresh and 1 s of load, is exactly one more banner.
  Seconds(6);  // the tenth
  ASSERT_EQ(bannerViews(), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_BANNER_IMPRESSION), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_BANNER_REVENUE), 0);
  Seconds(6);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_BANNER_IMPRESSION), 1);
}

// The second interstitial is a new ad, but of the same unit, so its click is not reported again;
// both banner taps are.
TEST_F(AdsTest, ClicksAreReportedOncePerFullScreenUnitAndEveryTimeForBanners) {
  NotFirstRun();
  WakeAndSettle();
  for (int i = 0; i < 2; ++i) {
    AdMediationSdk::TapBanner();
    // Lets the minimum time between interstitials pass, so that the ad shows in both rounds.
    clock->Advance(20);
    ads().showLoadedInterstitials(0);
    Frames(1);
    AdMediationSdk::TapFullScreen();
    // The close button appears only after a moment, and a tap before that does nothing.
    Seconds(2.5f);
    AdMediationSdk::TapClose();
    // Time for the next interstitial to load, which the second round needs.
    Seconds(2);
  }
  std::map<std::string, int> clicks;
  for (const auto& e : Sent("AdClick")) {
    ++clicks[Field(e.payload, "type")];
    EXPECT_FALSE(Field(e.payload, "counter").empty()) << "the network's name";
    // The point must be fourth from the end: in "0.012" it is at index 1, which is 5 - 4.
    EXPECT_EQ(Field(e.payload, "end_state").find('.'), Field(e.payload, "end_state").size() - 4) << "three decimals";
  }
  EXPECT_EQ(clicks["banner"], 2);
  EXPECT_EQ(clicks["interstitial"], 1);
}

TEST_F(AdsTest, DisplayedAdsSendTheirViewsWithRevenue) {
  NotFirstRun();
  WakeAndSettle();
  clock->Advance(20);
  ads().showLoadedInterstitials(0);
  Seconds(2.5f);
  // The interstitial is closed before the rewarded ad is asked for, so the two do not compete for
  // the screen.
  AdMediationSdk::TapClose();
  Seconds(2);
  ads().showLoadedRewarded(0);
  Frames(2);
  std::map<std::string, std::string> ends;
  // One entry per kind of ad; a later view of the same kind would replace an earlier one.
  for (const auto& e : Sent("Ad View")) ends[Field(e.payload, "ad_type")] = Field(e.payload, "end_state");
  ASSERT_EQ(ends.count("interstitial"), 1u);
  ASSERT_EQ(ends.count("rewarded"), 1u);
  EXPECT_EQ(ends["interstitial"].size(), 5u) << ends["interstitial"];  // "0.012"
  EXPECT_EQ(ends["rewarded"].size(), 5u) << ends["rewarded"];
}

TEST_F(AdsTest, ARewardedViewWithoutAdInfoCarriesTheUnit) {
  NotFirstRun();
  WakeAndSettle();
  // Called on the listener directly in order to pass no ad info. The unit id then takes the place
  // of the revenue in end_state.
  Listener().OnRewardedAdDisplayedEvent("83f6cb3517c166fc", nullptr);
  ASSERT_FALSE(Sent("Ad View").empty());
  EXPECT_EQ(Field(Sent("Ad View").back().payload, "end_state"), "83f6cb3517c166fc");
}

// The "adRev" purchases the attribution SDK received.
std::vector<nlohmann::ordered_json> AdRevPurchases() {
  std::vector<nlohmann::ordered_json> out;
  // Reads the recorded SDK calls rather than the events, because the price and currency are
  // checked as separate arguments.
  for (const auto& call : platform::AttributionSdk::Calls().Calls("SendStandardEvent"))
    if (call.args.at("name") == "adRev") out.push_back(call.args);
  return out;
}

TEST_F(AdsTest, PaidRevenueGoesToTheAnalyticsServiceAndIsReportedAtTheNextStart) {
  NotFirstRun();
  WakeAndSettle();
  // Drops the impressions reported while starting, so that the rewarded ad's is the only one left
  // to find.
  platform::AnalyticsService::Reset();
  platform::ads::AdInfo paid;
  // Keeps the SDK's own figures for this ad, against which the stored total and the reported event
  // are compared.
  AdMediationSdk::Rewarded().OnAdRevenuePaidEvent.Add(
      [&paid](const std::string&, platform::ads::AdInfo info) { paid = info; });
  const float before = engine::PlayerPrefs::GetFloat(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_TOTAL_REVENUE);
  ads().showLoadedRewarded(0);
  Frames(2);
  const float total = engine::PlayerPrefs::GetFloat(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_TOTAL_REVENUE);
  ASSERT_FALSE(paid.NetworkName.empty());
  // The total is stored as a float, so the comparison allows for rounding.
  EXPECT_FLOAT_EQ(total, before + static_cast<float>(paid.Revenue)) << "added to the banner's";

  std::vector<platform::AnalyticsService::Event> impressions;
  for (const auto& e : platform::AnalyticsService::Events())
    if (e.name == "ad_impression") impressions.push_back(e);
  ASSERT_EQ(impressions.size(), 1u);
  using Value = platform::NamedValue::Value;
  // Compared by position, so the order of the parameters matters as well as their names. The
  // revenue must arrive as a number, not as text.
  const std::vector<std::pair<std::string, Value>> expected = {
      {"ad_platform", std::string("AppLovin")},
      {"ad_source", paid.NetworkName},
      {"ad_unit_name", std::string("83f6cb3517c166fc")},
      {"ad_format", std::string("REWARDED")},
      {"value", paid.Revenue},
      {"currency", std::string("USD")},
  };
  const auto& got = impressions[0].parameters;
  // Fatal on failure, as the loop below indexes both lists by the same position.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(got[i].name, expected[i].first);
    EXPECT_EQ(got[i].value, expected[i].second);
  }

  // Stands for the next start of the application: the stored total goes out as one purchase and is
  // then cleared.
  ads().StartAdSdk();
  Seconds(1);
  const auto purchases = AdRevPurchases();
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0].at("type"), "purchase");
  EXPECT_FLOAT_EQ(purchases[0].at("price").get<float>(), total);
  EXPECT_EQ(purchases[0].at("currency"), "USD");
  EXPECT_EQ(engine::PlayerPrefs::GetFloat(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_TOTAL_REVENUE), 0);
}

TEST_F(AdsTest, StoredRevenueAtAStart) {
  struct Case {
    const char* name;
    float stored;
    bool sdkFails;
    size_t purchases;
    bool notReadyLine;
  };
  // Zero is not sent as a purchase. When the SDK refuses, the amount is not kept for a later start
  // either: the total is zero after all three cases.
  const Case cases[] = {
      {"none stored", 0, false, 0, false},
      {"sent", 0.5f, false, 1, false},
      {"the attribution SDK refuses: logged, reset all the same", 0.5f, true, 0, true},
  };
  NotFirstRun();
  AdMediationSdk::script().bannerRevenue = 0;  // the banner after the start adds nothing to the total
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::AttributionSdk::Reset();
    platform::AttributionSdk::script().failSendEvent = c.sdkFails;
    log.Clear();
    engine::PlayerPrefs::SetFloat(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_TOTAL_REVENUE, c.stored);
    ads().StartAdSdk();
    Seconds(1);
    EXPECT_EQ(AdRevPurchases().size(), c.purchases);
    EXPECT_EQ(log.Contains("VxGS / Kochava not initialized yet"), c.notReadyLine);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat(ApplovinMaxAdEventListener::KEY_APPLOVIN_MAX_TOTAL_REVENUE), 0);
  }
}

// Nothing has been woken here, so each call finds the SDK not started and must return without
// harm. The two loads and the focus change are also reported to the crash service; HideBanner()
// adds no report.
TEST_F(AdsTest, CallsBeforeTheSdkStartedAreLoggedAndReported) {
  NotFirstRun();
  auto& controller = ApplovinMaxController::Instance();
  controller.LoadInterstitial();
  controller.LoadRewardedAd();
  controller.OnApplicationFocus(true);
  controller.HideBanner(true);
  EXPECT_TRUE(log.Contains("Applovin is not initialized yet. OnApplicationFocus"));
  EXPECT_TRUE(log.Contains("Applovin is not initialized yet."));
  std::vector<std::string> reports;
  // Cuts off what follows " @ " in the message. Without that mark find() gives npos and the whole
  // message is kept.
  for (const auto& r : platform::CrashReporter::Reports()) reports.push_back(r.message.substr(0, r.message.find(" @ ")));
  EXPECT_EQ(reports, (std::vector<std::string>{"Applovin is not initialized yet. Interstitial",
                                               "Applovin is not initialized yet. Rewarded",
                                               "Applovin is not initialized yet. Interstitial OnApplicationFocus "}));
}

TEST_F(AdsTest, AMissingUnitSkipsItsKind) {
  NotFirstRun();
  // Taken out before waking, because the units are read while the network starts. The banner and
  // the rewarded ad must come up regardless.
  ads()._interstitialDict.erase("Applovin");
  WakeAndSettle();
  EXPECT_TRUE(log.Contains("No interstitial ad unit to Init interstitial"));
  EXPECT_FALSE(ads().IsInterstitialLoaded());
  EXPECT_TRUE(ads().IsRewardedLoaded());
  EXPECT_TRUE(AdMediationSdk::ShownBanner().has_value());
}

}  // namespace
}  // namespace ads_test
