/*
 * Checks the scripted analytics, attribution and crash services that tests run against. A test
 * sets a service's script, makes a call and then runs engine frames, because callbacks and tasks
 * are answered from a later frame and not inside the call. The services keep their state in
 * statics shared by the whole process, so the fixture resets them before each test.
 */
#include "platform/AnalyticsService.h"

#include <cmath>

#include "platform/AttributionSdk.h"
#include "platform/CrashReporter.h"
#include "platform/EngineAnalytics.h"
#include "platform/ServicePump.h"
#include "testkit/EngineFixture.h"

namespace {

using platform::AnalyticsService;
using platform::AttributionSdk;
using platform::CrashReporter;

class ServiceStandInsTest : public testkit::EngineTest {
 protected:
  // The base constructor has already built the engine here; these resets clear what an earlier
  // test in the same process left in the services.
  ServiceStandInsTest() {
    platform::ServicePump::Clear();
    AnalyticsService::Reset();
    AttributionSdk::Reset();
    CrashReporter::Reset();
    platform::EngineAnalytics::Reset();
  }
};

TEST_F(ServiceStandInsTest, AnalyticsEventsKeepTheirParameterTypesAndOrder) {
  // The explicit std::string and int64_t pick the variant alternative that std::get must find
  // again below.
  AnalyticsService::LogEvent("level_end", {{"type", std::string("x\"y")},
                                           {"score", int64_t{3}},
                                           {"price", 0.5},
                                           {"whole", 2.0},
                                           {"nan", std::nan("")}});
  AnalyticsService::LogEvent("app_open");
  auto events = AnalyticsService::Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "level_end");
  ASSERT_EQ(events[0].parameters.size(), 5u);
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "x\"y");
  EXPECT_EQ(std::get<int64_t>(events[0].parameters[1].value), 3);
  EXPECT_EQ(std::get<double>(events[0].parameters[2].value), 0.5);
  EXPECT_EQ(std::get<double>(events[0].parameters[3].value), 2.0) << "a whole double stays a double";
  EXPECT_TRUE(std::isnan(std::get<double>(events[0].parameters[4].value)));
  EXPECT_TRUE(events[1].parameters.empty());
  // The dump shows the types too: 3 stays an integer, 2.0 keeps its fraction, and NaN, which JSON
  // cannot express, becomes null. The parameters stand in call order, not sorted.
  EXPECT_EQ(AnalyticsService::Calls().Calls()[0].args.dump(),
            R"({"name":"level_end","parameters":{"type":"x\"y","score":3,"price":0.5,"whole":2.0,"nan":null}})");
}

TEST_F(ServiceStandInsTest, AnswersComeOnALaterFrameAfterTheirLatencyOrNever) {
  struct Case {
    const char* what;
    AttributionSdk::Script script;
    int frames;  // of 1/60 s
    std::optional<std::string> deviceId;
  };
  engine::Application::Facts().deviceUniqueIdentifier = "abc";
  AttributionSdk::Script late;
  late.deviceId = "KID";
  // Half a second is 30 frames of 1/60 s: 20 frames are too few, and 31 leave one to spare for
  // rounding.
  late.deviceIdLatencySeconds = 0.5;
  AttributionSdk::Script never;
  never.deviceIdNever = true;
  const Case cases[] = {
      {"the next frame, from the device", {}, 1, "KAabc"},
      {"not in the frame that asked", {}, 0, std::nullopt},
      {"a late answer, not yet", late, 20, std::nullopt},
      {"a late answer", late, 31, "KID"},
      {"never", never, 600, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases such as 20 frames of a late answer end with the callback still waiting. It refers to
    // that round's `got`, so it must be gone before the next round runs frames.
    platform::ServicePump::Clear();
    AttributionSdk::script() = c.script;
    std::optional<std::string> got;
    AttributionSdk::GetDeviceId([&](const std::string& id) { got = id; });
    Frames(c.frames);
    EXPECT_EQ(got, c.deviceId);
  }
  // A refused request throws from the call itself, unlike the script that never answers, which
  // only leaves the callback unused.
  AttributionSdk::script().failDeviceIdRequest = true;
  EXPECT_THROW(AttributionSdk::GetDeviceId([](const std::string&) {}), std::runtime_error);
}

TEST_F(ServiceStandInsTest, TheAnalyticsInstanceIdAndTheInstallAttributionAnswerAsScripted) {
  AnalyticsService::script().instanceId = "id-1";
  auto id = AnalyticsService::GetAppInstanceIdAsync();
  EXPECT_FALSE(id->IsCompleted());
  Frames(1);
  EXPECT_EQ(id->Result(), "id-1");
  // This failure travels in the task: the call returns normally and the task is faulted a frame
  // later.
  AnalyticsService::script().failInstanceId = true;
  auto failed = AnalyticsService::GetAppInstanceIdAsync();
  Frames(1);
  EXPECT_TRUE(failed->IsFaulted());

  AttributionSdk::script().attribution = R"({"network":"organic"})";
  AttributionSdk::Start();
  EXPECT_TRUE(AttributionSdk::IsStarted());
  // Starting the service does not fetch the attribution; it takes the request below and one frame.
  EXPECT_FALSE(AttributionSdk::GetInstallAttribution().retrieved);
  std::string raw;
  AttributionSdk::RetrieveInstallAttribution([&](const AttributionSdk::Attribution& a) { raw = a.raw; });
  Frames(1);
  EXPECT_EQ(raw, R"({"network":"organic"})");
  EXPECT_TRUE(AttributionSdk::GetInstallAttribution().retrieved);
}

TEST_F(ServiceStandInsTest, ACrashReportCarriesTheKeysSetAtThatMoment) {
  CrashReporter::SetCustomKey("kcid", "K1");
  CrashReporter::SetCustomKey("Log Severity", "Error");
  CrashReporter::RecordNonFatal("boom");
  // Changing the key after the report shows that the report holds its own copy: it keeps "Error"
  // while the current value is empty.
  CrashReporter::SetCustomKey("Log Severity", "");
  CrashReporter::Log("a line");
  ASSERT_EQ(CrashReporter::Reports().size(), 1u);
  EXPECT_EQ(CrashReporter::Reports()[0].keys.at("Log Severity"), "Error");
  EXPECT_EQ(CrashReporter::Keys().at("Log Severity"), "");
  EXPECT_EQ(CrashReporter::Keys().at("kcid"), "K1");
  EXPECT_EQ(CrashReporter::LogLines(), std::vector<std::string>{"a line"});
  CrashReporter::script().failReport = true;
  EXPECT_THROW(CrashReporter::RecordNonFatal("x"), std::runtime_error);
}

}  // namespace
