/*
 * Tests that drive events, log messages, stalls and battery samples through the diagnostics code
 * and check what reaches the crash reporter, the engine log and the analytics. A fake clock
 * supplies the time, so a test moves it by hand or by running frames. The crash reporter, the hang
 * watchdog, the log hooks and the application facts are reached through static calls and shared
 * between fixtures and code under test, so they are set up first and the crash reporter is reset
 * between cases. Log forwarding is checked only after HookTheLog, and a message from another
 * thread needs a later frame to arrive.
 */
#include <nlohmann/json.hpp>
#include <thread>

#include "TelemetryFixture.h"
#include "core/MainThreadDispatcher.h"
#include "core/utils/NumberText.h"
#include "data/CaughtError.h"
#include "data/analytics/PlayerStat.h"
#include "data/diagnostics/AdHandler.h"
#include "data/diagnostics/BatteryUsage.h"
#include "data/diagnostics/FirebaseLog.h"
#include "data/diagnostics/PreemptANRs.h"
#include "data/diagnostics/ProfilerBatBlock.h"
#include "engine/Scene.h"
#include "platform/HangWatchdog.h"

namespace Doredazi::Utils {
// A store method as the crash log names it.
struct ReportingStore {
  // noinline keeps Save a call of its own, so that the stack trace has a frame that names it.
  [[gnu::noinline]] static std::string Save(const std::string& msg) {
    return standardmodules::VxFirebase::FirebaseLog::AppendStacktrace(msg);
  }
};
}  // namespace Doredazi::Utils

namespace {

using platform::CrashReporter;
using standardmodules::VxFirebase::FirebaseLog;
using StandardModule::AndroidANRInfo;
using StandardModules::VxDebug;

class DiagnosticsTest : public TelemetryTest {
 protected:
  // The manager hooks the engine log to the forwarder, as the start-up does.
  void HookTheLog() {
    StandardModule::Hooks().logReceived = VxDebug::LogReceived;
    StandardModule::Hooks().logReceivedThreaded = VxDebug::LogReceivedThreaded;
    // The threaded hook's messages wait for this dispatcher, which delivers them when a frame
    // runs.
    engine::GameObject::Create("dispatcher")->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
    AddManager();
    // Reset comes last, so that anything logged by the set-up itself does not count in a test.
    CrashReporter::Reset();
  }
  // The crash log's lines without their stack traces.
  static std::vector<std::string> CrashLogMessages() {
    std::vector<std::string> out;
    // A line without a break is kept whole: find gives npos, and substr then takes everything.
    for (auto& line : CrashReporter::LogLines()) out.push_back(line.substr(0, line.find('\n')));
    return out;
  }
  void SetLocalTime(int hour, int minute, int second) {
    clock->SetUtcTicks(engine::DateTime(2026, 3, 1, hour, minute, second).ticks);
    // With a zero offset the UTC time set above is also the local time.
    clock->SetLocalOffsetTicks(0);
  }
};

// Six names go in and A, the oldest, drops out. A state event gets the local time of the moment it
// was added, in twelve-hour form: 22:00:01 becomes 10:00:01 PM. Each entry, the last one too, ends
// with a dash.
TEST_F(DiagnosticsTest, TheQueuesKeepTheFiveNewestAndStatesCarryTheirLocalTime) {
  AndroidANRInfo& info = AndroidANRInfo::Instance();
  EXPECT_EQ(AndroidANRInfo::GetEventQueue({}), "");
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) info.NewPlayerStatEvent(name);
  SetLocalTime(10, 15, 30);
  info.NewStateEvent("start");
  SetLocalTime(22, 0, 1);
  info.NewStateEvent("startK");
  // The returned text is not needed here; the two joined strings are read once a report has been
  // built.
  info.GetReport();
  EXPECT_EQ(info.playerStatEventQueueString, "B-C-D-E-F-");
  EXPECT_EQ(info.stateEventQueueString, "start10:15:30 AM-startK10:00:01 PM-");
}

// The first report is compared as text because the order of the fields matters; the later ones are
// parsed, since only single values are of interest.
TEST_F(DiagnosticsTest, TheReportIsTheNineFieldsInOrderWithTheStartUpTimeSoFar) {
  engine::SceneManager::RegisterScene("Pitch", [] {});
  engine::SceneManager::LoadScene("Pitch");
  AndroidANRInfo& info = AndroidANRInfo::Instance();
  SetLocalTime(9, 0, 0);
  info.StartAppStartUp();
  // 9:00:00 plus 12.5 seconds is written as 9:00:12, with the fraction dropped, while the start-up
  // time keeps it as 12.5.
  clock->Advance(12.5);
  info.NewPlayerStatEvent("View");
  std::string report = info.GetReport();
  EXPECT_EQ(report,
            R"({"sceneName":"Pitch","isApplicationPause":false,"isApplicationPausePS":false,)"
            R"("applicationPauseTime":"","anrTimeTicks":"9:00:12 AM","playerStatEventQueueString":"View-",)"
            R"("stateEventQueueString":"","currentFrameRate":null,"appTotalStartupTime":"12.5"})")
      << "an unmeasured frame rate is null; the start-up has not ended: the time since it began";
  clock->Advance(2);
  info.EndAppStartUp();
  // These 100 seconds come after the end of the start-up, so its time stays at 12.5 + 2 = 14.5.
  // The clock itself is now 114.5 seconds past nine, which gives the pause time 9:01:54.
  clock->Advance(100);
  info.OnApplicationPause(true);
  auto json = nlohmann::json::parse(info.GetReport());
  EXPECT_EQ(json["appTotalStartupTime"], "14.5");
  EXPECT_EQ(json["isApplicationPause"], true);
  EXPECT_EQ(json["applicationPauseTime"], "9:01:54 AM");
  // Resuming clears the pause time, but isApplicationPausePS stays true afterwards.
  info.OnApplicationPause(false);
  json = nlohmann::json::parse(info.GetReport());
  EXPECT_EQ(json["isApplicationPausePS"], true);
  EXPECT_EQ(json["applicationPauseTime"], "");
}

// Logs and warnings give one line in the crash log. Errors, assertions and exceptions give two
// equal ones, all marked [E]; an exception's text is led by its type name.
TEST_F(DiagnosticsTest, EachLogKindReachesTheCrashLogMarkedAndErrorsTwice) {
  HookTheLog();
  struct Case {
    void (*log)();
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {[] { engine::Debug::Log("plain"); }, {"plain"}},
      {[] { engine::Debug::LogWarning("careful"); }, {"[W] careful"}},
      {[] { engine::Debug::LogError("broke"); }, {"[E] broke", "[E] broke"}},
      {[] { engine::Debug::LogAssertion("held"); }, {"[E] held", "[E] held"}},
      {[] { engine::Debug::LogException(std::runtime_error("threw")); },
       {"[E] std::runtime_error: threw", "[E] std::runtime_error: threw"}},
  };
  for (const Case& c : cases) {
    // Without this reset the lines of the earlier cases would be counted again.
    CrashReporter::Reset();
    c.log();
    EXPECT_EQ(CrashLogMessages(), c.lines);
  }
  CrashReporter::Reset();
  engine::Debug::LogWarning("with its trace");
  // The trace belongs to the caller: the name of this test must be in it.
  EXPECT_NE(CrashReporter::LogLines().at(0).find("EachLogKindReachesTheCrashLogMarkedAndErrorsTwice"),
            std::string::npos)
      << "the stack trace follows the line break";
  // The trace passed in names the forwarder itself. The count stays at 1, which is the warning
  // logged above.
  VxDebug::LogReceived("from inside", "StandardModules::VxDebug::LogReceived()\n", engine::LogType::Error);
  EXPECT_EQ(CrashReporter::LogLines().size(), 1u) << "a message raised while forwarding is not forwarded";
}

TEST_F(DiagnosticsTest, AnotherThreadsMessageArrivesMarkedOnceTheDispatcherRuns) {
  HookTheLog();
  // The join makes sure the message has been raised before the check, so an empty crash log means
  // that it is waiting, not that it is late.
  std::thread([] { engine::Debug::LogWarning("from a worker"); }).join();
  EXPECT_TRUE(CrashReporter::LogLines().empty()) << "brought to the main thread first";
  Frames(1);
  EXPECT_EQ(CrashLogMessages(), std::vector<std::string>{"[W] [Threaded] from a worker"});
  CrashReporter::Reset();
  engine::Debug::Log("said on main");
  // The call is made directly with the text main has just logged, so it has to be dropped as a
  // repeat.
  VxDebug::LogReceivedThreaded("said on main", "", engine::LogType::Log);  // as a worker repeating it
  // The frame gives a queued copy the chance to arrive; without it the check could pass while the
  // copy was still pending.
  Frames(1);
  EXPECT_EQ(CrashLogMessages(), std::vector<std::string>{"said on main"}) << "the last main-thread message";
}

// The severity is a key of the crash reporter, set before the report and emptied after it. The
// report keeps the keys as they were when it was made, so the value shows there but no longer in
// Keys().
TEST_F(DiagnosticsTest, ANonFatalReportCarriesItsSeverityForThatReportOnly) {
  struct Case {
    void (*report)(const std::string&);
    engine::LogType logType;
    const char* severity;
  };
  const Case cases[] = {
      {FirebaseLog::Error, engine::LogType::Error, "Error"},
      {FirebaseLog::Warn, engine::LogType::Warning, "Warn"},
      {FirebaseLog::Debug, engine::LogType::Log, "Debug"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.severity);
    CrashReporter::Reset();
    log.Clear();
    c.report("went wrong");
    // Exactly one engine log line is expected, with the bare message; the " @ " and the trace
    // belong to the report only.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].type, c.logType);
    EXPECT_EQ(log.lines()[0].message, "went wrong");
    auto reports = CrashReporter::Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].message.starts_with("went wrong @ ")) << reports[0].message;
    EXPECT_EQ(reports[0].keys.at("Log Severity"), c.severity);
    // The key is emptied, not removed: at() would throw if it were gone.
    EXPECT_EQ(CrashReporter::Keys().at("Log Severity"), "");
  }
}

// A failure inside the crash reporter must not reach the caller. It becomes an error line in the
// engine log, and the steps after it still run.
TEST_F(DiagnosticsTest, AFailingCrashReporterCostsOneErrorLineAndNothingElse) {
  struct Case {
    const char* what;
    // Going by the cases below, the three flags make a log line, a key and a report fail, in that
    // order.
    platform::CrashReporter::Script script;
    void (*call)();
    std::vector<std::string> errors;
    size_t reports;
  };
  // The failing key gives two lines because it is written twice, once with the severity and once
  // to empty it; the report itself still goes out, hence the count of 1. The "x" is the error's
  // own log line. The warning's own line is missing from its list because only lines of type Error
  // are collected.
  const Case cases[] = {
      {"the report", {false, false, true}, [] { FirebaseLog::Error("x"); },
       {"x", "Failed to log error to Firebase: crash reporter is not set up"}, 0},
      {"the warning's report", {false, false, true}, [] { FirebaseLog::Warn("x"); },
       {"Failed to log warning to Firebase: crash reporter is not set up"}, 0},
      {"the key", {false, true, false}, [] { FirebaseLog::Error("x"); },
       {"x", "Failed to set key Log Severity to Error in Firebase: crash reporter is not set up",
        "Failed to set key Log Severity to  in Firebase: crash reporter is not set up"},
       1},
      {"a log line", {true, false, false}, [] { FirebaseLog::CrashlyticsLog("line"); },
       {"Failed to log to Firebase: crash reporter is not set up"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CrashReporter::Reset();
    CrashReporter::script() = c.script;
    log.Clear();
    c.call();
    std::vector<std::string> errors;
    for (auto& line : log.lines())
      if (line.type == engine::LogType::Error) errors.push_back(line.message);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(CrashReporter::Reports().size(), c.reports);
  }
}

// The namespace is written with dots and the type ReportingStore is left out, so the frame reads
// Doredazi.Utils:Save: followed by the line number.
TEST_F(DiagnosticsTest, TheCompactStackTraceNamesTheTypesNamespaceTheMethodAndTheLine) {
  std::string message = Doredazi::Utils::ReportingStore::Save("x");
  ASSERT_TRUE(message.starts_with("x @ Doredazi.Utils:Save:")) << message;
  // This is the first character after the prefix. If the message ended there, the index would give
  // the terminating zero, and the digit check would fail without reading out of bounds.
  char digit = message[std::string("x @ Doredazi.Utils:Save:").size()];
  EXPECT_TRUE(digit >= '1' && digit <= '9') << message;
  EXPECT_NE(message.find(":TestBody:"), std::string::npos) << "the caller follows\n" << message;
}

// One call has two effects: a single non-fatal report with the caller's trace, and the doubled [E]
// lines that a logged error gives once the hooks are in place.
TEST_F(DiagnosticsTest, ACaughtErrorOfAStoreIsLoggedAndReportedToTheCrashLog) {
  HookTheLog();
  ReportCaughtError("[CAUGHT] Load user data failed : bad");
  auto reports = CrashReporter::Reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].message.starts_with("[CAUGHT] Load user data failed : bad @ "))
      << reports[0].message.substr(0, 300);
  EXPECT_NE(reports[0].message.find(":TestBody:"), std::string::npos) << reports[0].message.substr(0, 300);
  EXPECT_EQ(CrashLogMessages(), (std::vector<std::string>{"[E] [CAUGHT] Load user data failed : bad",
                                                          "[E] [CAUGHT] Load user data failed : bad"}));
}

// Blocks the main loop in its update for longer than the watchdog allows,
// until the watchdog has looked at the heartbeat.
class Stall : public engine::Behaviour {
 public:
  std::shared_ptr<engine::FakeClock> clock;
  // Length of the next stall in clock seconds; zero or less means that the frame runs normally.
  double seconds = 0;
  void Update() override {
    if (seconds <= 0) return;
    // exchange sets the field back to zero while passing its value on, so one setting gives one
    // stall and not one in each frame.
    clock->Advance(std::exchange(seconds, 0));
    // The wait is inside Update, so the frame cannot end before the watchdog has had its look at
    // the jump in time.
    platform::HangWatchdog::WaitForNextLook(5.0);
  }
};

// Adds the hang detection to the fixture: a watchdog that runs on the fake clock, a component that
// can stall the loop, and PreemptANRs.
class HangReportTest : public DiagnosticsTest {
 protected:
  HangReportTest() {
    // The settings are in place before PreemptANRs is added. Sharing the clock lets a stall pass
    // in fake time instead of real seconds.
    platform::HangWatchdog::settings() = {5, 0.001, clock};
    AddManager();
    stall = engine::GameObject::Create("stall")->AddComponent<Stall>();
    stall->clock = clock;
    engine::GameObject::Create("anr")->AddComponent<StandardModule::PreemptANRs>();
  }
  ~HangReportTest() override {
    // The watchdog goes before its settings are emptied, so it does not run on while they change.
    platform::HangWatchdog::Destroy();
    platform::HangWatchdog::settings() = {};
  }
  // Other non-fatal reports may be present too, so only those with the hang prefix are taken.
  std::vector<std::string> HangReports() {
    std::vector<std::string> out;
    for (auto& r : CrashReporter::Reports())
      if (r.message.starts_with("ANR found: ")) out.push_back(r.message);
    return out;
  }
  Stall* stall;
};

TEST_F(HangReportTest, ANormalSessionReportsNoHang) {
  for (const char* name : {"View", "Level Complete"})
    std::make_shared<StandardModule::PlayerStat>(true)->SendEvent(name);
  Seconds(30);
  // The watchdog gets a look after the quiet half minute, and the frame after it gives a report
  // the chance to be sent. Only then does an empty list mean that no hang was found.
  platform::HangWatchdog::WaitForNextLook(5.0);
  Frames(1);
  EXPECT_TRUE(HangReports().empty());
  EXPECT_FALSE(log.Contains("ANR reported"));
}

// The events go in through SendEvent and the manager, not straight into the queues, so the whole
// path to the report is checked.
TEST_F(HangReportTest, AMainLoopBlockedPastTheThresholdGivesOneReportWithTheQueues) {
  for (const char* name : {"A", "B", "C", "D", "E", "F"})
    std::make_shared<StandardModule::PlayerStat>(true)->SendEvent(name);
  // Without this hook the manager's state events would not reach the queue in this test.
  StandardModule::Hooks().newStateEvent = [](const std::string& s) { AndroidANRInfo::Instance().NewStateEvent(s); };
  auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>();
  manager->SendANRPreloadStateEvent("startK");
  Frames(2);
  stall->seconds = 6;
  Frames(1);  // the stall
  // The loop is running again; these frames give it time to pick up the watchdog's finding and
  // send it.
  Frames(3);
  auto reports = HangReports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(log.Contains("ANR reported"));
  // The message is the prefix, the JSON and then " @ " with the trace. Both ends are cut off,
  // since the parser accepts nothing after the object.
  std::string json = reports[0].substr(std::string("ANR found: ").size());
  json = json.substr(0, json.find(" @ "));
  auto report = nlohmann::json::parse(json);
  EXPECT_EQ(report["playerStatEventQueueString"], "B-C-D-E-F-");
  // Only the start is compared, because the local time follows the name.
  EXPECT_TRUE(report["stateEventQueueString"].get<std::string>().starts_with("startK")) << report.dump();
  EXPECT_EQ(platform::HangWatchdog::GetReport(), "") << "the watchdog was told it was sent";
  // Ten more seconds of normal frames must not send the same hang again.
  Seconds(10);
  EXPECT_EQ(HangReports().size(), 1u) << "one per hang";
}

// The stall component is left alone here, so the one report comes from the button.
TEST_F(HangReportTest, TheTestButtonSimulatesAHang) {
  Frames(1);
  engine::FindObjectOfType<StandardModule::PreemptANRs>()->OnTestButtonClicked();
  Frames(2);
  EXPECT_EQ(HangReports().size(), 1u);
}

// This test is on the plain fixture, so it creates the watchdog before the ad calls and destroys
// it itself.
TEST_F(DiagnosticsTest, AdsStartAndStopTheWatchdog) {
  platform::HangWatchdog::settings() = {5, 0.001, clock};
  platform::HangWatchdog::Create();
  StandardModule::AdHandler::ShowAd();
  EXPECT_TRUE(platform::HangWatchdog::IsWatching());
  StandardModule::AdHandler::FinalizeAdSequence();
  EXPECT_FALSE(platform::HangWatchdog::IsWatching());
  platform::HangWatchdog::Destroy();
}

class BatteryTest : public DiagnosticsTest {
 protected:
  BatteryTest() {
    engine::Application::Facts().powerSupplyPath = "";
    engine::Application::Facts().batteryStatus = engine::BatteryStatus::Discharging;
    engine::Application::Facts().batteryLevel = 1;
    // BatteryUsage is used through static calls and keeps its samples between them, so each test
    // has to start with none.
    StandardModule::BatteryUsage::Reset();
    AddManager();
  }
  // Battery figures are sent under the event name "Tutorial Complete"; the counter field tells
  // what they are.
  static std::vector<nlohmann::ordered_json> BatteryEvents() {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : platform::EngineAnalytics::Events())
      if (e.name == "Tutorial Complete") out.push_back(e.dictionary);
    return out;
  }
};

TEST_F(BatteryTest, NinetySamplesOfASteadyDropGiveTheFifteenMinuteEvent) {
  StandardModule::BatteryUsage::LogNewUpdate();  // first use: the clock starts
  std::array<float, 4> drains{};
  // Sample i sees the level 1 - 0.01 * (i - 1): the first 1.00, the last 0.11, which makes a drop
  // of 0.89. The first and last samples are 89 * 10.01 = 890.89 seconds apart, so they still fit
  // into one window of 900.
  for (int i = 1; i <= 90; ++i) {
    Frames(1, 10.01f);  // just over ten seconds, whatever the rounding
    engine::Application::Facts().batteryLevel = 1 - 0.01f * static_cast<float>(i - 1);
    drains = StandardModule::BatteryUsage::LogNewUpdate();
    EXPECT_EQ(BatteryEvents().size(), i == 90 ? 1u : 0u) << "sample " << i;
  }
  EXPECT_NEAR(drains[0], 0.89f, 1e-4) << "89 drops, all younger than 900 seconds";
  auto event = BatteryEvents().at(0);
  EXPECT_EQ(event["counter"], "battery level");
  EXPECT_EQ(event["type"], "15");
  EXPECT_NEAR(std::stof(event["type_2"].get<std::string>()), 0.89f, 1e-4);
  EXPECT_EQ(event["game_mode"], std::to_string(engine::Application::targetFrameRate()));
  EXPECT_EQ(event["game_mode_2"], standardmodules::Utils::ShortestText(engine::SystemInfo::batteryLevel()));
  // Five seconds are less than the ten between samples, so no sample is taken and all four drains
  // come back as zero.
  Seconds(5, 0.5f);
  EXPECT_EQ(StandardModule::BatteryUsage::LogNewUpdate(), (std::array<float, 4>{0, 0, 0, 0})) << "too soon";
}

// At ten seconds a sample, 90 samples are 900 seconds or 15 minutes, and 540 are 90 minutes. The
// count must match exactly: 89 and 541 send nothing.
TEST_F(BatteryTest, OnlyFullWindowsOfSamplesSendTheirDrain) {
  struct Case {
    size_t samples;
    const char* type;
    float value;
  };
  const Case cases[] = {{90, "15", 0.1f}, {180, "30", 0.2f}, {360, "60", 0.3f}, {540, "90", 0.4f},
                        {89, nullptr, 0}, {541, nullptr, 0}, {0, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    platform::EngineAnalytics::Reset();
    // The four drains differ, so sending the value of the wrong window would show.
    StandardModule::BatteryUsage::LogEventIfNecessary(c.samples, 0.1f, 0.2f, 0.3f, 0.4f);
    auto events = BatteryEvents();
    ASSERT_EQ(events.size(), c.type ? 1u : 0u);
    if (!c.type) continue;
    EXPECT_EQ(events[0]["type"], c.type);
    // Compared exactly: the text must carry enough digits to give the same float back.
    EXPECT_EQ(std::stof(events[0]["type_2"].get<std::string>()), c.value);
  }
}

TEST_F(BatteryTest, ThePanelBlockShowsTheLevelAndDrainsOrHidesWithoutABattery) {
  // The box is inactive while the fields are filled in, so that the block finds them set when
  // activation starts it.
  auto make = [](const char* name) {
    engine::GameObject* box = engine::GameObject::Create(name);
    box->SetActive(false);
    auto* block = box->AddComponent<StandardModule::ProfilerBatBlock>();
    // The container is the block's own object, so hiding it shows in activeSelf below.
    block->batContainer = box;
    block->batLevel = engine::GameObject::Create("level")->AddComponent<engine::Text>();
    block->usage15 = engine::GameObject::Create("u15")->AddComponent<engine::Text>();
    block->usage90 = engine::GameObject::Create("u90")->AddComponent<engine::Text>();
    box->SetActive(true);
    return block;
  };
  engine::Application::Facts().batteryStatus = engine::BatteryStatus::Unknown;
  auto* hidden = make("unknown");
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  engine::Application::Facts().batteryStatus = engine::BatteryStatus::Discharging;
  engine::Application::Facts().batteryLevel = 0.57f;
  auto* shown = make("battery");
  Seconds(9);
  EXPECT_EQ(shown->batLevel->text(), "") << "no sample before ten seconds";
  // Eleven seconds in, the first sample is taken. There is nothing earlier to compare it with, so
  // the drain is 0%.
  Seconds(2);
  EXPECT_EQ(shown->batLevel->text(), "Battery Level: 57%");
  EXPECT_EQ(shown->usage15->text(), "Battery Usage(15m): 0%");
  engine::Application::Facts().batteryLevel = 0.545f;
  // The second sample is 0.57 - 0.545 = 0.025 lower. Both samples lie within the 15 and the 90
  // minute windows, so both texts show the same drain.
  Seconds(11);
  EXPECT_EQ(shown->usage15->text(), "Battery Usage(15m): 3%") << "2.5 points, rounded up";
  EXPECT_EQ(shown->usage90->text(), "Battery Usage(90m): 3%");
}

}  // namespace
