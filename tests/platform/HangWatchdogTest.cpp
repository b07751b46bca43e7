#include "platform/HangWatchdog.h"

#include "testkit/EngineFixture.h"

namespace {

using platform::HangWatchdog;

// The watchdog measures the heartbeat on the test's fake clock, so only a
// stall the test makes counts; each step waits until the watchdog has looked
// again (a bounded wait on the watchdog itself, not a sleep).
class HangWatchdogTest : public testkit::EngineTest {
 protected:
  HangWatchdogTest() {
    HangWatchdog::settings() = {5, 0.001, clock};
    HangWatchdog::Create();
    HangWatchdog::Start();
  }
  ~HangWatchdogTest() override {
    HangWatchdog::Destroy();
    HangWatchdog::settings() = {};
  }
  // Frames of the main loop, each with its heartbeat.
  static void Beats(int n, engine::FakeClock& clock) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(1.0 / 60);
      HangWatchdog::Beat();
    }
  }
  bool Stall(double seconds) {
    clock->Advance(seconds);
    return HangWatchdog::WaitForNextLook(5.0);
  }
};

TEST_F(HangWatchdogTest, OnlyAStallPastTheThresholdIsReportedAndOnlyOncePerStall) {
  enum class Act { Frames, Stall, SendReport };
  struct Step {
    const char* what;
    Act act;
    double stallSeconds;
    bool reported;  // a report waits after the step
  };
  const Step steps[] = {
      {"ten seconds of steady frames", Act::Frames, 0, false},
      {"a stall just under the threshold", Act::Stall, 4.9, false},
      {"frames again", Act::Frames, 0, false},
      {"a stall past it", Act::Stall, 5.5, true},
      {"the stall goes on: still the one report", Act::Stall, 3, true},
      {"the report is sent", Act::SendReport, 0, false},
      {"the same stall goes on after that", Act::Stall, 2, false},
      {"frames again", Act::Frames, 0, false},
      {"a new stall", Act::Stall, 6, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    switch (s.act) {
      case Act::Frames:
        Beats(600, *clock);
        HangWatchdog::WaitForNextLook(5.0);
        break;
      case Act::Stall: Stall(s.stallSeconds); break;
      case Act::SendReport: HangWatchdog::ReportSent(); break;
    }
    EXPECT_EQ(!HangWatchdog::GetReport().empty(), s.reported) << HangWatchdog::GetReport();
  }
}

TEST_F(HangWatchdogTest, AStoppedWatchdogReportsNothingAndAStartCountsAsABeat) {
  HangWatchdog::Stop();
  EXPECT_FALSE(HangWatchdog::IsWatching());
  EXPECT_FALSE(Stall(30));
  HangWatchdog::Start();
  EXPECT_FALSE(Stall(4)) << "measured from the start";
  EXPECT_TRUE(Stall(2));
  EXPECT_NE(HangWatchdog::GetReport().find("6.00 s"), std::string::npos) << HangWatchdog::GetReport();
}

TEST_F(HangWatchdogTest, ASimulatedHangStallsTheNextBeatUntilItIsReported) {
  HangWatchdog::GenerateHangOnMainThreadTest();
  HangWatchdog::Beat();  // returns once the watchdog has seen it, though no time passed
  EXPECT_NE(HangWatchdog::GetReport().find("simulated"), std::string::npos);
  HangWatchdog::ReportSent();
  HangWatchdog::GenerateHangOnMainThreadTest();
  HangWatchdog::Stop();
  HangWatchdog::Beat();  // not watching: no stall
  EXPECT_EQ(HangWatchdog::GetReport(), "");
}

}  // namespace
