/*
 * Boots the game against scripted consent, attribution, analytics and advertising-id services, and
 * checks the attribution start from the consent wait to the launch event. A test sets its scripts
 * first, then Boot and RunToMainScene drive the loading stages, and extra seconds let late answers
 * arrive. Hooks record launch events, crash keys and timed breadcrumbs in the fixture, where the
 * tests compare them with each case's expectations. The services keep static state, which the
 * fixture resets before and after each test.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "RecordingNotifications.h"
#include "StartupFixture.h"
#include "platform/AdvertisingId.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/TrackingConsent.h"

namespace startup_test {
namespace {

using platform::AdvertisingId;
using platform::AnalyticsService;
using platform::AttributionSdk;
using platform::TrackingConsent;

class AttributionStartTest : public StartupTest {
 protected:
  // The resets come before any script is set, since they would otherwise wipe it. The hooks store
  // into this fixture's members, joining a launch event's name, counter and type with spaces.
  AttributionStartTest() {
    TrackingConsent::Reset();
    AttributionSdk::Reset();
    AnalyticsService::Reset();
    AdvertisingId::Reset();
    StandardModule::Hooks().sendAnalyticsEvent = [this](const std::string& name, const std::string& counter,
                                                         const std::string& type) {
      launchEvents.push_back(name + " " + counter + " " + type);
    };
    StandardModule::Hooks().setCrashKey = [this](const std::string& key, const std::string& value) {
      crashKeys[key] = value;
    };
    // Keeps the game time with each state, so that a test can measure how long passed between two
    // breadcrumbs.
    StandardModule::Hooks().newStateEvent = [this](const std::string& state) {
      breadcrumbs.push_back({state, engine::Time::time()});
    };
    StandardModule::Hooks().notificationsManagerOf =
        [](engine::GameObject* go) -> standardmodules::Notifications::NotificationsService* {
      return go->GetComponent<RecordingNotifications>();
    };
    // Puts the recorder on the manager's own object, where the hook above looks for it. A test
    // that assigns its own configure must add it again.
    configure = [](VxGameManager& m) { m.gameObject()->AddComponent<RecordingNotifications>(); };
  }
  ~AttributionStartTest() override {
    TrackingConsent::Reset();
    AttributionSdk::Reset();
    AnalyticsService::Reset();
    AdvertisingId::Reset();
  }

  // The game time of a breadcrumb, when it was recorded.
  std::optional<float> TimeOf(const std::string& state) const {
    // The first breadcrumb of that name wins, and one never recorded gives nullopt.
    for (auto& [name, time] : breadcrumbs)
      if (name == state) return time;
    return std::nullopt;
  }

  std::vector<std::pair<std::string, float>> breadcrumbs;
  std::vector<std::string> launchEvents;
  std::map<std::string, std::string> crashKeys;
};

struct ConsentCase {
  const char* name;
  TrackingConsent::Script consent;
  int requests;     // consent requests made
  // Also fixes the expected delay: 5 waits mean at least 1.0 s and less than 1.1 s between the two
  // breadcrumbs.
  int waits;        // waits of 0.2 s before the SDK start
  bool requestFailed;
};

// Builds a script whose status is still open, so that the manager has to ask. The answer is a
// denial, which must not keep the game from loading; nullopt means that no answer ever comes.
TrackingConsent::Script Undecided(std::optional<double> answerAfter, std::string error = "") {
  TrackingConsent::Script s;
  s.status = TrackingConsent::Status::NotDetermined;
  s.answerAfterSeconds = answerAfter;
  s.answer = TrackingConsent::Status::Denied;
  s.requestError = std::move(error);
  return s;
}

class ConsentWaitTest : public AttributionStartTest, public ::testing::WithParamInterface<ConsentCase> {};

// From the stage to the SDK start the manager waits for the consent answer,
// 11 waits of 0.2 s at most; whatever the answer, the game loads and the
// notification set-up follows.
TEST_P(ConsentWaitTest, TheStartWaitsForTheAnswerAndAlwaysLoadsTheGame) {
  const ConsentCase& c = GetParam();
  TrackingConsent::script() = c.consent;
  Boot();
  ASSERT_TRUE(RunToMainScene()) << c.name;
  // The notification set-up starts after the SDK start and waits half a second, so one more second
  // covers it.
  Seconds(1);

  EXPECT_EQ(TrackingConsent::RequestCount(), c.requests) << c.name;
  EXPECT_TRUE(log.Contains("Waited " + std::to_string(c.waits) + " times for ATT, attResponded = False")) << c.name;
  EXPECT_EQ(log.Contains("The tracking consent request failed: "), c.requestFailed) << c.name;

  // The breadcrumbs in order, the SDK start one frame and the waits after "startK".
  std::vector<std::string> names;
  // Other states are recorded too; only this pair and its order matter here.
  for (auto& b : breadcrumbs)
    if (b.first == "startK" || b.first == "startKDone") names.push_back(b.first);
  EXPECT_EQ(names, (std::vector<std::string>{"startK", "startKDone"})) << c.name;
  // The lower bound proves that the waits really took place, and the extra 0.1 s leaves room for
  // the frames around them.
  const float waited = *TimeOf("startKDone") - *TimeOf("startK");
  EXPECT_GE(waited, 0.2f * static_cast<float>(c.waits)) << c.name;
  EXPECT_LT(waited, 0.2f * static_cast<float>(c.waits) + 0.1f) << c.name;

  // LoadGame moved the stage on from KochavaInit to AuthCheck.
  const std::vector<int> order = StageOrder();
  auto kochava = std::find(order.begin(), order.end(), static_cast<int>(LoadingStage::KochavaInit));
  ASSERT_NE(kochava, order.end()) << c.name;
  // Checked before the dereference below, because KochavaInit could be the last stage recorded.
  ASSERT_NE(kochava + 1, order.end()) << c.name;
  EXPECT_EQ(*(kochava + 1), static_cast<int>(LoadingStage::AuthCheck)) << c.name;
  EXPECT_TRUE(manager()->HasKochavaInit) << c.name;

  // Half a second later the notification set-up ran.
  auto* notifications = manager()->GetComponent<RecordingNotifications>();
  ASSERT_FALSE(notifications->calls.empty()) << c.name;
  EXPECT_EQ(notifications->calls.front(), "Initialize") << c.name;
}

// The answer is looked at only between waits of 0.2 s. One after 0.1 s is seen after the first
// wait; one after 0.9 s is missed at 0.8 s and seen at 1.0 s, after 5 waits. Without an answer the
// limit of 11 waits ends it at 2.2 s. A failed request gives no answer either, so it runs to the
// same limit.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentWaitTest,
    ::testing::Values(ConsentCase{"already decided: no request, no wait", {}, 0, 0, false},
                      ConsentCase{"answered early, within the first wait", Undecided(0.1), 1, 1, false},
                      ConsentCase{"answered late, after 0.9 s", Undecided(0.9), 1, 5, false},
                      ConsentCase{"never answered: the limit", Undecided(std::nullopt), 1, 11, false},
                      ConsentCase{"the request fails: logged, then the limit", Undecided(0.1, "no consent service"), 1,
                                  11, true}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

struct AnswerCase {
  const char* name;
  std::function<void()> script;
  bool admob;
  std::vector<std::string> launchEvents;
  // Also the number of device-id identity links expected, since each request leads to one
  // registration.
  int advertisingIdRequests;
  const char* logged;  // a line the case writes, or none
};

class AttributionAnswerTest : public AttributionStartTest, public ::testing::WithParamInterface<AnswerCase> {};

// The SDK is configured and started, then asked for the attribution, the
// analytics id and the device id; the launch event goes out once per id,
// from the attribution answer or, with the Admob network, from the
// notification set-up, whichever finds the id first.
TEST_P(AttributionAnswerTest, TheLaunchEventFollowsTheAnswers) {
  const AnswerCase& c = GetParam();
  c.script();
  // Replaces the fixture's configure, so the recorder is added here as well as the two app ids.
  configure = [&](VxGameManager& m) {
    m.gameObject()->AddComponent<RecordingNotifications>();
    m._kochavaIOSGuid = "ios-guid";
    m._kochavaAndroidGuid = "android-guid";
  };
  if (c.admob) WriteServer(R"({"RemoteConfigSanityCheck": 99, "adNetwork": 1})");
  Boot();
  ASSERT_TRUE(RunToMainScene()) << c.name;
  // Long enough for the slowest scripted answer, an attribution after 1.5 s, and for the
  // notification set-up.
  Seconds(3);
  // Makes sure that the server's configuration really selected the network the case is about,
  // since the launch event's path depends on it.
  ASSERT_EQ(manager()->adNetwork == StandardModule::AdNetworkType::Admob, c.admob) << c.name;

  std::vector<std::string> calls;
  // Event calls can fall between the start-up calls, so they are left out before the order is
  // compared.
  for (auto& call : AttributionSdk::Calls().Calls())
    if (call.name != "SendEvent" && call.name != "SendStandardEvent") calls.push_back(call.name);
  ASSERT_GE(calls.size(), 4u) << c.name;
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
            (std::vector<std::string>{"Configure", "Start", "SetSleep", "GetInstallAttribution"}))
      << c.name;
  const auto configure = AttributionSdk::Calls().Calls("Configure").at(0).args;
  // The editor uses the iOS id; only Android has its own.
  EXPECT_EQ(configure["editorAppGuid"], "ios-guid");
  EXPECT_EQ(configure["iosAppGuid"], "ios-guid");
  EXPECT_EQ(configure["androidAppGuid"], "android-guid");
  EXPECT_EQ(configure["logLevel"], "none");
  EXPECT_EQ(configure["consentSupport"], true);
  EXPECT_EQ(configure["consentWaitSeconds"], 120);
  EXPECT_EQ(configure["automaticConsentRequest"], true);
  EXPECT_EQ(AttributionSdk::Calls().Calls("SetSleep").at(0).args["asleep"], false);

  EXPECT_EQ(launchEvents, c.launchEvents) << c.name;
  EXPECT_EQ(AdvertisingId::RequestCount(), c.advertisingIdRequests) << c.name;
  const auto links = AttributionSdk::Calls().Calls("RegisterIdentityLink");
  ASSERT_EQ(links.size(), static_cast<size_t>(c.advertisingIdRequests)) << c.name;
  // The link must be registered under this name even in the case where the device-id request
  // fails.
  for (auto& link : links) EXPECT_EQ(link.args["name"], "device-id") << c.name;
  if (c.logged) {
    EXPECT_TRUE(log.Contains(c.logged)) << c.name;
  }
  EXPECT_TRUE(manager()->HasKochavaInit) << c.name;
}

// Name, counter and type as the fixture's hook joins them; the last part is the instance id from
// the analytics service.
const std::string kLaunch = "Achievement app_launch local-analytics-instance";

// An attribution answer sends the event only if the id is already known. An id that comes after it
// is too late, unless the network is Admob: there the notification set-up tries again after half a
// second and finds an id that took 0.2 s. With an attribution after 1.5 s both paths find the id,
// and the rule of one event per id drops the second. The advertising id is requested once an
// attribution answer arrives, so a case without one expects 0 requests.
INSTANTIATE_TEST_SUITE_P(
    Answers, AttributionAnswerTest,
    ::testing::Values(
        AnswerCase{"the id before a late attribution: one event",
                   [] { AttributionSdk::script().attributionLatencySeconds = 0.5; }, false, {kLaunch}, 1,
                   "Received attribution data: {}"},
        AnswerCase{"the attribution before the id: no event", [] { AnalyticsService::script().latencySeconds = 0.5; },
                   false, {}, 1, "Firebase ID task completed successfully!"},
        AnswerCase{"the attribution before the id, Admob: one event from the notification set-up",
                   [] { AnalyticsService::script().latencySeconds = 0.2; }, true, {kLaunch}, 1, nullptr},
        AnswerCase{"both paths find the id, Admob: still one event",
                   [] { AttributionSdk::script().attributionLatencySeconds = 1.5; }, true, {kLaunch}, 1, nullptr},
        AnswerCase{"the attribution retrieved at start: no event, no advertising id",
                   [] {
                     // An attribution already retrieved at start isn't handled as a new answer, so
                     // neither the event nor the advertising-id request follows.
                     AttributionSdk::script().attributionRetrievedAtStart = true;
                     AttributionSdk::script().attributionLatencySeconds = 0.5;
                   },
                   false, {}, 0, nullptr},
        AnswerCase{"the attribution never comes", [] { AttributionSdk::script().attributionNever = true; }, false, {},
                   0, nullptr},
        AnswerCase{"the id fails: no event",
                   [] {
                     AnalyticsService::script().failInstanceId = true;
                     AttributionSdk::script().attributionLatencySeconds = 0.5;
                   },
                   false, {}, 1, "Firebase ID task encountered an error : "},
        AnswerCase{"the id never comes", [] {
                     // Unlike a failure, this leaves the id request open and logs no error, yet
                     // the advertising id must still be requested.
                     AnalyticsService::script().neverAnswer = true;
                     AttributionSdk::script().attributionLatencySeconds = 0.5;
                   },
                   false, {}, 1, nullptr},
        AnswerCase{"the device-id request fails: logged, the start goes on",
                   [] { AttributionSdk::script().failDeviceIdRequest = true; }, false, {}, 1,
                   "The attribution device id failed: "}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(AttributionStartTest, TheDeviceIdIsTheCrashKey) {
  AttributionSdk::script().deviceId = "";
  Boot();
  ASSERT_TRUE(RunToMainScene());
  Frames(2);
  // Counted before the lookup below, because operator[] would insert an empty value and hide a key
  // that was never set.
  EXPECT_EQ(crashKeys.count("kcid"), 1u);
  EXPECT_EQ(crashKeys["kcid"], "");
  EXPECT_TRUE(log.Contains("Kochava returned null or empty kcid!"));
}

TEST(AttributionDeviceIdTest, AnEmptyDeviceIdIsWarnedAbout) {
  // Blank text and an empty JSON object or array count as no id, just like an empty string.
  const struct {
    const char* id;
    bool warned;
  } cases[] = {{"", true}, {"  ", true}, {"{}", true}, {"[]", true}, {"KA1234", false}};
  for (const auto& c : cases) {
    // A new recorder for each case keeps an earlier warning from counting for KA1234, which must
    // give none.
    testkit::LogRecorder log;
    VxGameManager::OnKochavaDeviceId(c.id);
    EXPECT_EQ(log.Contains("Kochava returned null or empty kcid!"), c.warned) << "\"" << c.id << "\"";
  }
}

}  // namespace
}  // namespace startup_test
