#include <algorithm>
#include <optional>

#include "RecordingNotifications.h"
#include "StartupFixture.h"
#include "platform/TrackingConsent.h"

namespace startup_test {
namespace {

using platform::TrackingConsent;

class AttributionStartTest : public StartupTest {
 protected:
  AttributionStartTest() {
    TrackingConsent::Reset();
    StandardModule::Hooks().newStateEvent = [this](const std::string& state) {
      breadcrumbs.push_back({state, engine::Time::time()});
    };
    StandardModule::Hooks().notificationsManagerOf =
        [](engine::GameObject* go) -> standardmodules::Notifications::NotificationsService* {
      return go->GetComponent<RecordingNotifications>();
    };
    configure = [](VxGameManager& m) { m.gameObject()->AddComponent<RecordingNotifications>(); };
  }
  ~AttributionStartTest() override { TrackingConsent::Reset(); }

  // The game time of a breadcrumb, when it was recorded.
  std::optional<float> TimeOf(const std::string& state) const {
    for (auto& [name, time] : breadcrumbs)
      if (name == state) return time;
    return std::nullopt;
  }

  std::vector<std::pair<std::string, float>> breadcrumbs;
};

struct ConsentCase {
  const char* name;
  TrackingConsent::Script consent;
  int requests;     // consent requests made
  int waits;        // waits of 0.2 s before the SDK start
  bool requestFailed;
};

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
  Seconds(1);

  EXPECT_EQ(TrackingConsent::RequestCount(), c.requests) << c.name;
  EXPECT_TRUE(log.Contains("Waited " + std::to_string(c.waits) + " times for ATT, attResponded = False")) << c.name;
  EXPECT_EQ(log.Contains("The tracking consent request failed: "), c.requestFailed) << c.name;

  // The breadcrumbs in order, the SDK start one frame and the waits after "startK".
  std::vector<std::string> names;
  for (auto& b : breadcrumbs)
    if (b.first == "startK" || b.first == "startKDone") names.push_back(b.first);
  EXPECT_EQ(names, (std::vector<std::string>{"startK", "startKDone"})) << c.name;
  const float waited = *TimeOf("startKDone") - *TimeOf("startK");
  EXPECT_GE(waited, 0.2f * static_cast<float>(c.waits)) << c.name;
  EXPECT_LT(waited, 0.2f * static_cast<float>(c.waits) + 0.1f) << c.name;

  // LoadGame moved the stage on from KochavaInit to AuthCheck.
  const std::vector<int> order = StageOrder();
  auto kochava = std::find(order.begin(), order.end(), static_cast<int>(LoadingStage::KochavaInit));
  ASSERT_NE(kochava, order.end()) << c.name;
  ASSERT_NE(kochava + 1, order.end()) << c.name;
  EXPECT_EQ(*(kochava + 1), static_cast<int>(LoadingStage::AuthCheck)) << c.name;
  EXPECT_TRUE(manager()->HasKochavaInit) << c.name;

  // Half a second later the notification set-up ran.
  auto* notifications = manager()->GetComponent<RecordingNotifications>();
  ASSERT_FALSE(notifications->calls.empty()) << c.name;
  EXPECT_EQ(notifications->calls.front(), "Initialize") << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentWaitTest,
    ::testing::Values(ConsentCase{"already decided: no request, no wait", {}, 0, 0, false},
                      ConsentCase{"answered early, within the first wait", Undecided(0.1), 1, 1, false},
                      ConsentCase{"answered late, after 0.9 s", Undecided(0.9), 1, 5, false},
                      ConsentCase{"never answered: the limit", Undecided(std::nullopt), 1, 11, false},
                      ConsentCase{"the request fails: logged, then the limit", Undecided(0.1, "no consent service"), 1,
                                  11, true}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST(AttributionDeviceIdTest, AnEmptyDeviceIdIsWarnedAbout) {
  const struct {
    const char* id;
    bool warned;
  } cases[] = {{"", true}, {"  ", true}, {"{}", true}, {"[]", true}, {"KA1234", false}};
  for (const auto& c : cases) {
    testkit::LogRecorder log;
    VxGameManager::OnKochavaDeviceId(c.id);
    EXPECT_EQ(log.Contains("Kochava returned null or empty kcid!"), c.warned) << "\"" << c.id << "\"";
  }
}

}  // namespace
}  // namespace startup_test
