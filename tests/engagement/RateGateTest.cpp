/*
 * Exercises the gate that decides whether the player may be asked for a rating. The gate keeps its
 * state as texts in PlayerPrefs under a common prefix: a count of checks, a reference date in two
 * forms, the rated version and a disabled mark. The minimum count and the version come from the
 * game manager, so most tests set the manager up before they build a gate. One table runs
 * sequences of checks, postponements and ratings while the clock moves on; the remaining tests
 * look at stored texts, log lines and resetting.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EngagementFixture.h"
#include "engagement/RateGate.h"

namespace engagement_test {
namespace {

using engine::PlayerPrefs;

class RateGateTest : public EngagementTest {
 protected:
  // The visible fallback makes a missing key differ from every stored text, so a test can demand
  // that nothing was written.
  static std::string Stored(const std::string& name, const std::string& fallback = "<none>") {
    return PlayerPrefs::GetString("unityrate" + name, fallback);
  }
  // The clock advances in seconds: 23.99 hours are 86364 seconds, just short of a day.
  void Hours(double hours) { clock->Advance(hours * 3600); }
  // Reads the game clock, so dates expected by a test are built from the same clock that the steps
  // move.
  engine::DateTime Now() const { return StandardModule::VxGameManager::GetUtcNow(); }
};

enum class Op { Check, AskLater, Rated };

struct Step {
  // Counted from the previous step and not from the start of the case, so the waits add up.
  double afterHours;  // clock moves first
  Op op;
  bool answer = false;  // of a Check
};

// The defaults describe a gate without a minimum count and without the version test, with debug
// on.
struct GateCase {
  const char* name;
  std::map<std::string, std::string> stored;  // texts under "unityrate" + key
  int64_t minCount = 0;
  bool checkRatingVersion = false;
  bool debug = true;
  std::vector<Step> steps;
  std::optional<std::string> countAfter;  // the stored count at the end
};

// Each case is a new installation: the stored texts, the manager's values,
// then checks, postponements and ratings as the clock moves on.
TEST_F(RateGateTest, CheckAnswersInTheGatesOrder) {
  // The count rises before it is compared, so a stored 9 with a minimum of 11 gives 10 and a
  // refusal, then 11 and a pass. A date in the future refuses while a full day or more remains.
  // Postponing stores now plus 2 days: after 23.99 hours 24.01 are left, after 24.01 hours only
  // 23.99, and the gate opens. A fourth postponement means 168 hours: 25 are left after 143, and
  // 23.5 after 144.5. Tick 0 lies far in the past and wins over a date text of 2100.
  const GateCase cases[] = {
      GateCase{"the third check of three passes",
               {},
               3,
               false,
               true,
               {{0, Op::Check, false}, {0, Op::Check, false}, {0, Op::Check, true}},
               "3"},
      GateCase{"the count grows on every refused check too",
               {{".count", "9"}},
               11,
               false,
               true,
               {{0, Op::Check, false}, {0, Op::Check, true}},
               "11"},
      GateCase{"a count that is not a number counts from 0",
               {{".count", "seven"}},
               1,
               false,
               true,
               {{0, Op::Check, true}},
               "1"},
      GateCase{"a count with blanks and a sign is a number",
               {{".count", " +4 "}},
               5,
               false,
               true,
               {{0, Op::Check, true}},
               "5"},
      GateCase{"a count past 64 bits counts from 0",
               {{".count", "99999999999999999999"}},
               2,
               false,
               true,
               {{0, Op::Check, false}},
               "1"},
      GateCase{"disabled refuses without counting",
               {{".disabled", "true"}, {".count", "2"}},
               0,
               false,
               true,
               {{0, Op::Check, false}},
               "2"},
      GateCase{"the disabled test needs the debug switch",
               {{".disabled", "true"}},
               0,
               false,
               false,
               {{0, Op::Check, true}},
               "1"},
      GateCase{"the rated version refuses without counting",
               {{".version", "2.4"}},
               0,
               true,
               true,
               {{0, Op::Check, false}},
               "<none>"},
      GateCase{"another rated version passes", {{".version", "2.3"}}, 0, true, true, {{0, Op::Check, true}}, "1"},
      GateCase{"without the version switch a rated version passes",
               {{".version", "2.4"}},
               0,
               false,
               true,
               {{0, Op::Check, true}},
               "1"},
      GateCase{"rating this version shuts the gate for it",
               {},
               0,
               true,
               true,
               {{0, Op::Check, true}, {1, Op::Rated}, {0, Op::Check, false}, {100, Op::Check, false}}},
      GateCase{"rating without the version switch only moves the date",
               {},
               0,
               false,
               true,
               {{0, Op::Rated}, {0, Op::Check, true}}},
      GateCase{"after asking later the gate opens with less than a day left",
               {},
               0,
               false,
               true,
               {{0, Op::AskLater}, {0, Op::Check, false}, {23.99, Op::Check, false}, {0.02, Op::Check, true}}},
      GateCase{"the fourth postponement is of a week",
               {},
               0,
               false,
               true,
               {{0, Op::AskLater},
                {0, Op::AskLater},
                {0, Op::AskLater},
                {0, Op::AskLater},
                {47, Op::Check, false},
                {96, Op::Check, false},
                {1.5, Op::Check, true}}},
      GateCase{"a future date text without ticks holds the gate",
               {{".date", "2100-01-01T00:00:00.0000000Z"}},
               0,
               false,
               true,
               {{0, Op::Check, false}}},
      GateCase{"a date text that cannot be read is now",
               {{".date", "12/31/2099 10:00 PM"}},
               0,
               false,
               true,
               {{0, Op::Check, true}}},
      GateCase{"ticks that cannot be read are tick 0",
               {{".date", "2100-01-01T00:00:00Z"}, {".strTicks", "soon"}},
               0,
               false,
               true,
               {{0, Op::Check, true}}},
      GateCase{"ticks outside the calendar are tick 0", {{".strTicks", "-5"}}, 0, false, true, {{0, Op::Check, true}}},
  };
  for (const GateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes each case a new installation. Stored counts and dates, and the number of
    // postponements, would otherwise reach the next case.
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : c.stored) PlayerPrefs::SetString("unityrate" + key, value);
    // The manager is filled in before the gate is built, because the new gate takes its minimum
    // count from there; the check after construction confirms it.
    Manager().ShowRateDialog = c.minCount;
    Manager().CheckRatingVersion = c.checkRatingVersion;
    Manager().CurrentVersion = "2.4";
    RateGate gate;
    gate.debug = c.debug;
    EXPECT_EQ(gate.minCount, c.minCount);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& step = c.steps[i];
      // Time moves before the operation, so a postponement in this step counts from the new time.
      Hours(step.afterHours);
      switch (step.op) {
        case Op::Check:
          EXPECT_EQ(gate.Check(), step.answer);
          break;
        case Op::AskLater:
          gate.AskLater();
          break;
        case Op::Rated:
          gate.RegisterUserRated();
          break;
      }
    }
    if (c.countAfter) {
      EXPECT_EQ(Stored(".count"), *c.countAfter);
    }
  }
}

TEST_F(RateGateTest, TheFirstPassingCheckStoresTheDateInBothForms) {
  RateGate gate;
  // Taken before the check. The clock stands still until Hours is called, so the stored date can
  // be compared exactly.
  const engine::DateTime now = Now();
  ASSERT_TRUE(gate.Check());
  EXPECT_EQ(Stored(".date"), now.ToIsoString());
  EXPECT_EQ(Stored(".strTicks"), std::to_string(now.ticks));
  EXPECT_TRUE(log.Contains("RateGate.Check increasing count to 1"));
  EXPECT_TRUE(log.Contains("RateGate.Check no firstdate found, setting it to now"));
  EXPECT_TRUE(log.Contains("RateGate.Check no firsticks found, setting it to now"));
  EXPECT_TRUE(log.Contains("RateGate.Check success"));
  Hours(5);
  log.Clear();
  ASSERT_TRUE(gate.Check());
  // Only the first check writes the date. If later ones did too, the reference would move along
  // with the clock.
  EXPECT_EQ(Stored(".strTicks"), std::to_string(now.ticks)) << "the reference date stays";
  EXPECT_FALSE(log.Contains("no firstdate"));
}

TEST_F(RateGateTest, RefusalsAndPostponementsAreLoggedOnlyWithTheDebugSwitch) {
  // A minimum of 2 makes the first check fail with a count of 1.
  Manager().ShowRateDialog = 2;
  RateGate gate;
  ASSERT_FALSE(gate.Check());
  EXPECT_TRUE(log.Contains("RateGate.Check rejected by minCount of 2"));
  gate.AskLater();
  EXPECT_TRUE(log.Contains("RateGate.AskLater to "));
  gate.debug = false;
  log.Clear();
  // The same kinds of calls as before plus disabling, now with debug off, must leave the log
  // empty.
  gate.Check();
  gate.AskLater();
  gate.DisableRate();
  EXPECT_TRUE(log.lines().empty());
  // An unreadable date text beside zero ticks makes the check report a parse error, and that line
  // does not depend on the debug switch.
  PlayerPrefs::SetString("unityrate.strTicks", "0");
  PlayerPrefs::SetString("unityrate.date", "never");
  gate.Check();
  EXPECT_TRUE(log.Contains("Could not parse date string never")) << "the parse error is always written";
}

TEST_F(RateGateTest, AskLaterCountsAndStoresTheDate) {
  RateGate gate;
  const engine::DateTime now = Now();
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    gate.AskLater();
    EXPECT_EQ(PlayerPrefs::GetInt("maxAskLaters"), n);
    // The clock does not move in this loop, so each postponement is seen to count from now and not
    // from the date stored before: the third still gives now plus 2 days, and the fourth and fifth
    // give now plus 7.
    const engine::DateTime expected = now.AddDays(n <= 3 ? 2 : 7);
    EXPECT_EQ(Stored(".strTicks"), std::to_string(expected.ticks));
    EXPECT_EQ(Stored(".date"), expected.ToIsoString());
  }
}

TEST_F(RateGateTest, ResetKeepsThePostponementCountAndDisableSwitchesOff) {
  RateGate gate;
  gate.Check();
  gate.AskLater();
  gate.RegisterUserRated();
  gate.DisableRate();
  EXPECT_EQ(Stored(".disabled"), "true");
  EXPECT_EQ(Stored(".version"), "2.4");
  gate.Reset();
  // These five keys share the prefix and are removed. The number of postponements is stored under
  // a key of its own and survives, so the step from 2 to 7 days is not started over by a reset.
  for (const char* name : {".count", ".date", ".version", ".disabled", ".strTicks"})
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string("unityrate") + name)) << name;
  EXPECT_EQ(PlayerPrefs::GetInt("maxAskLaters"), 1);
  gate.SetFirstDate(engine::DateTime(2030, 5, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_EQ(Stored(".date"), "2030-05-01T00:00:00.0000000Z");
  // Reset has removed the disabled mark and the rated version, so this refusal comes from the date
  // just set.
  EXPECT_FALSE(gate.Check());
}

TEST_F(RateGateTest, TheParametersFollowTheManager) {
  // Built before the first call to Manager(), so the gate has to manage with its own defaults.
  RateGate gate;
  EXPECT_EQ(gate.minCount, 0);
  EXPECT_EQ(gate.version, "2.4") << "the application's version without a manager";
  Manager().ShowRateDialog = 4;
  Manager().CurrentVersion = "2.5";
  // Takes the changed values into a gate that already exists; building a new one is not needed.
  gate.UpdateRateParms();
  EXPECT_EQ(gate.minCount, 4);
  EXPECT_EQ(gate.version, "2.5");
  gate.SendToRating();
  EXPECT_EQ(engine::Application::Facts().openedUrls.back(), "market://details?id=");
  // The version is stored by RegisterUserRated, so a caller that wants the gate shut for this
  // version has to call that as well.
  EXPECT_FALSE(PlayerPrefs::HasKey("unityrate.version")) << "sending to the store does not count as rating";
}

}  // namespace
}  // namespace engagement_test
