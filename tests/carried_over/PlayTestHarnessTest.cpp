/*
 * Tests the play-test harness from its parts up to a whole run. Utils keeps the tallies and writes
 * the result file, WaitFor turns a condition and a limit into something a coroutine can await,
 * PlayTestScript reads a text list into tests and steps, and PlayTestRunner plays such a list over
 * many frames and reports through Utils. The tallies, the time scale, the quit flag and the
 * working directory are shared by the whole process, so the fixture resets them around its tests.
 * Pure parsing needs none of that and uses plain tests.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "carried_over/playtests/PlayTestRunner.h"
#include "carried_over/playtests/PlayTestScript.h"
#include "carried_over/playtests/TestsPlayer.h"
#include "carried_over/playtests/Utils.h"
#include "carried_over/playtests/WaitFor.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiBuild.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace StandardModules::VxPlayTests;

// Runs in its own folder: the harness writes its results under the working directory.
class PlayTestHarnessTest : public testkit::EngineTest {
 protected:
  // The old directory is saved in the initializer, before the body changes it. The results path is
  // relative, so the change decides where the file lands. The quit flag is cleared because
  // finishing a run sets it, and the runner test below loops until it is set.
  PlayTestHarnessTest() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dataDir);
    Utils::Reset();
    engine::Application::Facts().quitRequested = false;
  }
  // Runs even when an ASSERT left the test early, so a stretched time scale or the changed
  // directory does not reach the next test. It also runs before the base fixture's destructor,
  // which therefore finds the process already back in its old directory.
  ~PlayTestHarnessTest() override {
    Utils::Reset();
    engine::Time::setTimeScale(1);
    std::filesystem::current_path(previous_);
  }

  // Read in binary so that line ends are compared byte for byte. A file that cannot be opened
  // gives an empty string, which differs even from the result of a run with no tests.
  static std::string Results() {
    std::ifstream in(Utils::kResultsPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // A step routine on a host, as a test routine runs.
  engine::Behaviour* Host() { return engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>(); }

 private:
  std::filesystem::path previous_;
};

TEST_F(PlayTestHarnessTest, TheResultFileListsPassesAndFailsInOrder) {
  Utils::CurrentTest("opens the menu");
  EXPECT_TRUE(log.Contains("=== VxPlayTests === Running test opens the menu"));
  // Set by hand to show that passing a test clears it.
  Utils::RunningTest = true;
  Utils::TestPassed();
  EXPECT_FALSE(Utils::RunningTest);
  Utils::CurrentTest("scores a goal");
  // A failed assertion logs, records the failure under the current test's name and then throws, so
  // the rest of that test does not run. No separate call is needed to count the failure.
  EXPECT_THROW(Utils::VxAssert(false, "no goal"), TestFailedError);
  EXPECT_TRUE(log.Contains("=== VxPlayTests === Assertion failed no goal"));
  EXPECT_TRUE(log.Contains("=== VxPlayTests === scores a goal failed"));
  Utils::VxAssert(true, "never said");
  EXPECT_FALSE(log.Contains("never said"));
  EXPECT_EQ(Utils::passedTests, 1);
  // Outcomes are what is counted: one pass and one failed assertion make two.
  EXPECT_EQ(Utils::totalTests, 2);

  Utils::Complete();
  EXPECT_EQ(Results(), "1/2\nPass - opens the menu\nFail - scores a goal\n");
  EXPECT_TRUE(log.Contains("=== VxPlayTests === 1/2 TESTS PASSED - Writing output to Logs/VxPlayTestsResults.txt"));
  EXPECT_TRUE(engine::Application::Facts().quitRequested);
  // The exit code is 0 although one test failed, so a script that starts the run has to read the
  // result file to learn the outcome.
  EXPECT_EQ(engine::Application::Facts().exitCode, 0);

  // A later run replaces the file.
  Utils::Reset();
  Utils::Complete();
  // The header line is followed by the joined outcomes and a newline. With no outcomes the join is
  // empty but its newline stays, hence two in a row.
  EXPECT_EQ(Results(), "0/0\n\n");
}

TEST_F(PlayTestHarnessTest, AWaitFailsOnlyPastItsLimitStretchedByTheTimeScale) {
  // Times are measured on the game clock, and the limit is multiplied by the time scale. With
  // scale 2 a limit of 10 fails at 20, so a condition that turns true at 15 is still in time.
  struct Case {
    const char* name;
    float timeScale;
    int32_t limit;
    float trueAfter;  // seconds; < 0: never
    float failsAfter;  // < 0: never fails
  } cases[] = {
      {"scale 1, never true", 1, 10, -1, 10},
      {"scale 2, never true", 2, 10, -1, 20},
      {"true before the limit", 2, 10, 15, -1},
      {"true at once", 1, 5, 0, -1},
  };
  for (const Case& c : cases) {
    // Tallies and log are cleared for each case, since the checks below expect exactly one failure
    // or an empty log.
    Utils::Reset();
    log.Clear();
    Utils::TimeScale(c.timeScale);
    EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    float start = engine::Time::time();
    // The start time is copied into the condition because the local ends with this pass of the
    // loop, while the case it refers to lives as long as the table.
    auto wait = std::make_shared<WaitFor>(
        [&, start] { return c.trueAfter >= 0 && engine::Time::time() - start >= c.trueAfter; }, c.limit);
    bool ended = false, failed = false;
    // The lambda captures nothing and takes its state as parameters. A coroutine keeps its
    // parameters in its own frame, whereas captures would stay in the lambda object and could be
    // gone when the routine resumes. The flag is still a reference to a local of this pass.
    auto routine = [](std::shared_ptr<WaitFor> w, bool& done) -> engine::Coroutine {
      co_await Wait(w);
      done = true;
    };
    Host()->StartCoroutine(routine(wait, ended));
    float endedAt = -1;
    // At most 1800 frames of a sixtieth, 30 seconds of frame time, which is more than the longest
    // case needs. A wait that neither ends nor fails leaves endedAt at -1 and is caught by the
    // assertion after the loop.
    for (int frame = 0; frame < 60 * 30 && endedAt < 0; ++frame) {
      Frames(1, 1.0f / 60);
      // Both outcomes stop the loop: the routine got past its await, or the wait gave up and the
      // routine was not resumed.
      if (ended || wait->timedOut()) endedAt = engine::Time::time() - start;
    }
    failed = wait->timedOut();
    ASSERT_GE(endedAt, 0) << c.name;
    if (c.failsAfter < 0) {
      EXPECT_FALSE(failed) << c.name;
      EXPECT_TRUE(ended) << c.name;
      // The message after the check is evaluated only when the check fails, so front() is not
      // called on an empty log.
      EXPECT_TRUE(log.lines().empty()) << c.name << ": " << log.lines().front().message;
    } else {
      EXPECT_TRUE(failed) << c.name;
      EXPECT_FALSE(ended) << c.name << ": the routine ends with the failure";
      // The limit is noticed on a frame and not at the exact moment, and the clock is a sum of
      // floats; the tolerance covers a few frames.
      EXPECT_NEAR(endedAt, c.failsAfter, 0.1f) << c.name;
      // The text names the limit as it was given, 10 seconds, even when scale 2 stretched it to
      // 20.
      EXPECT_TRUE(log.Contains("Failed to wait for precondition after " + std::to_string(c.limit) + " seconds"));
      EXPECT_EQ(Utils::totalTests, 1);
      EXPECT_EQ(Utils::testResults.size(), 1u);
    }
  }
}

// No waiting is needed here: the text can be asked of a wait that has not run. A supplied text or
// function replaces the default sentence, and the function lets the text be made when it is asked
// for.
TEST_F(PlayTestHarnessTest, AWaitsFailureTextComesFromItsGeneratorItsTextOrTheLimit) {
  auto never = [] { return false; };
  EXPECT_EQ(WaitFor(never, 3).FailureText(), "Failed to wait for precondition after 3 seconds");
  EXPECT_EQ(WaitFor(never, 3, std::string("no menu")).FailureText(), "no menu");
  EXPECT_EQ(WaitFor(never, 3, [] { return std::string("made late"); }).FailureText(), "made late");
  // Without a limit the wait gets 900 seconds and a sentence of its own. The script parser refuses
  // limits above the same number.
  WaitFor longest(never);
  EXPECT_EQ(longest.maxSeconds, 900);
  EXPECT_EQ(longest.FailureText(), "Test timed out! Tests can only run for 900 seconds");
}

TEST_F(PlayTestHarnessTest, LookUpsFindWhatTheScreenShows) {
  engine::Transform* canvas = engine::Canvas::Create("Canvas")->transform();
  auto* shown = engine::uibuild::Label<engine::RichText>(engine::uibuild::Stretched("Title", canvas), "Level Map", 20,
                                                         engine::Color::white());
  auto* hidden = engine::uibuild::Label<engine::RichText>(engine::uibuild::Stretched("Hidden", canvas), "Secret", 20,
                                                          engine::Color::white());
  // Only the object is switched off and its text stays, so the look-ups below have to leave it out
  // for being hidden.
  hidden->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(Utils::FindText("level map"), shown);
  // Text is matched by any part of it and without regard to case, so "MAP" finds "Level Map".
  EXPECT_EQ(Utils::FindText("MAP"), shown);
  EXPECT_EQ(Utils::FindText("secret"), nullptr);
  EXPECT_EQ(Utils::FindGameObject([](engine::GameObject* go) { return go->name() == "Title"; }), shown->gameObject());
  EXPECT_TRUE(Utils::Exists<engine::RichText>([](engine::RichText* t) { return t->text() == "Level Map"; }));
  EXPECT_FALSE(Utils::Exists<engine::RichText>([](engine::RichText* t) { return t->text() == "Secret"; }));
  // Unlike the text search, this one also returns inactive children. The name must match whole,
  // and a null parent gives null instead of a crash.
  EXPECT_EQ(Utils::FindChildWithName(canvas->gameObject(), "Hidden"), hidden->gameObject());
  EXPECT_EQ(Utils::FindChildWithName(canvas->gameObject(), "Hid"), nullptr);
  EXPECT_EQ(Utils::FindChildWithName(nullptr, "Hidden"), nullptr);
  EXPECT_FALSE(Utils::FindButtonWithText("Level Map"));
  // The text exists but belongs to no button; the click must then return without throwing.
  Utils::ClickButtonWithText("Level Map");
}

TEST_F(PlayTestHarnessTest, TheStarterRemovesItselfWhenEnabled) {
  engine::GameObject* go = engine::GameObject::Create("TestsPlayer");
  // Held through a Ref because it is read after the component may be gone, when a raw pointer
  // could not be tested.
  engine::Ref<TestsPlayer> player(go->AddComponent<TestsPlayer>());
  Frames(1);
  EXPECT_FALSE(player);
  EXPECT_FALSE(Utils::testsCalled);
}

TEST(PlayTestScriptTest, AListIsReadIntoTestsAndSteps) {
  std::string error;
  auto script = PlayTestScript::Parse(
      "# a comment\n"
      "test opens the menu\n"
      "  scene MainMenu\n"
      "  wait-text \"Play now\" 5\n"
      "  wait-scene Main\n"
      "  tap PLAY\n"
      "\n"
      "test second\n"
      "  frames 3\n  seconds 0.5\n  timescale 2\n  key escape\n  expect-log \"a, b\"\n  expect-no-object Popup\n",
      "list", error);
  // Stops the test here on failure, since the lines below read through the result.
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->tests.size(), 2u);
  EXPECT_EQ(script->tests[0].name, "opens the menu");
  const auto& steps = script->tests[0].steps;
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[1].kind, PlayTestStep::Kind::WaitText);
  EXPECT_EQ(steps[1].text, "Play now");
  EXPECT_EQ(steps[1].number, 5);
  EXPECT_EQ(steps[1].line, 4);
  // The step gave no limit of its own, so the parser fills in the default.
  EXPECT_EQ(steps[2].number, PlayTestScript::kDefaultWaitSeconds);
  // Quotes keep the comma and the space together as one value and are themselves removed.
  EXPECT_EQ(script->tests[1].steps[4].text, "a, b");
}

TEST(PlayTestScriptTest, AListThatCannotRunIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "list:0: no tests"},
      {"# only a comment\n", "list:1: no tests"},
      {"scene Main\n", "list:1: 'scene' comes before the first 'test' line"},
      {"test\n", "list:1: a test needs a name"},
      {"test a\n  jump\n", "list:2: unknown step 'jump'"},
      {"test a\n  scene\n", "list:2: scene needs a value"},
      {"test a\n  tap \"Play\n", "list:2: tap the quote is not closed"},
      {"test a\n  tap Play now\n", "list:2: tap has more after its value (quote a text with spaces)"},
      {"test a\n  wait-text Play soon\n", "list:2: wait-text the time limit is a number of seconds above 0, at most 900"},
      {"test a\n  wait-scene Main 0\n", "list:2: wait-scene the time limit"},
      {"test a\n  frames 1.5\n", "list:2: frames needs a whole number of frames from 1"},
      {"test a\n  frames -2\n", "list:2: frames needs a whole number"},
      {"test a\n  seconds nan\n", "list:2: seconds needs a number of seconds above 0"},
      {"test a\n  timescale 0\n", "list:2: timescale needs a time scale above 0"},
      {"test a\n  key f1\n", "list:2: key the key is one of escape, space, return"},
      {"test a\n  tap \"\"\n", "list:2: tap the text is empty"},
      {"test a\n  frames 1\ntest b\n", "list: the test 'b' has no steps"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PlayTestScript::Parse(c.text, "list", error)) << c.text;
    // Searching backwards from position 0 tests for a prefix, so the table may give just the start
    // of a long message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
}

TEST_F(PlayTestHarnessTest, AListIsAFileOrAShippedName) {
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens it.
  std::ofstream("mine.txt") << "test one\n  frames 1\n";
  std::string error;
  auto file = PlayTestScript::Load("mine.txt", error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->source, "mine.txt");
  auto shipped = PlayTestScript::Load("carried-over", error);
  ASSERT_TRUE(shipped) << error;
  // A lower bound, so that tests can be added to the shipped list without a change here.
  EXPECT_GE(shipped->tests.size(), 5u);
  // Names with folder parts, and the empty name, get the same refusal as an unknown one.
  for (const char* missing : {"no-such-list", "../settings", "", "Data/userCassettesConfig"}) {
    EXPECT_FALSE(PlayTestScript::Load(missing, error)) << missing;
    EXPECT_NE(error.find("no play-test file or shipped list named"), std::string::npos) << error;
  }
}

// A small scene with a button whose tap shows a text, for the runner.
void BuildTapScene() {
  engine::Transform* canvas = engine::Canvas::Create("Canvas")->transform();
  auto* answer = engine::uibuild::Label<engine::RichText>(engine::uibuild::Anchored("Answer", canvas, {0.5f, 1},
                                                                                     {0.5f, 1}, {0, -20}, {400, 40}),
                                                          "Tapped!", 24, engine::Color::white());
  // The answer is built first so that the button's handler can refer to it, and hidden so that a
  // script sees no "Tapped" before the tap.
  answer->gameObject()->SetActive(false);
  engine::Ref<engine::GameObject> shown(answer->gameObject());
  auto* rect = engine::uibuild::Anchored("Button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
  // The handler keeps a Ref and tests it, so a press after the text is destroyed only logs. The
  // log line gives scripts something to expect besides the visible text.
  engine::uibuild::MakeButton(rect, engine::Color::gray(), [shown] {
    if (shown) shown->SetActive(true);
    engine::Debug::Log("button pressed");
  });
  // The label sits under the button's own rect, which is how a tap by text gets from "PRESS ME" to
  // the button.
  engine::uibuild::Label<engine::RichText>(engine::uibuild::Stretched("Label", rect), "PRESS ME", 20,
                                           engine::Color::white());
}

TEST_F(PlayTestHarnessTest, TheRunnerPlaysEachTestAndWritesTheResults) {
  engine::SceneManager::RegisterScene("Tap", BuildTapScene);
  std::string error;
  // Three of the five tests fail in different ways: a wait that runs out, an assertion and an
  // unknown scene. The fourth loads no scene and uses the button still there from before, so it
  // also shows that a failure ends just its own test and leaves the run going.
  auto script = PlayTestScript::Parse(
      "test taps the button\n"
      "  scene Tap\n"
      "  expect-no-text Tapped\n"
      "  tap \"press me\"\n"
      "  wait-text Tapped 2\n"
      "  expect-log \"button pressed\"\n"
      "test waits in vain\n"
      "  wait-text \"Never shown\" 1\n"
      "  scene Tap\n"
      "test asserts in vain\n"
      "  expect-object Nowhere\n"
      "test goes on after the failures\n"
      "  timescale 2\n"
      "  seconds 1\n"
      "  expect-object Button\n"
      "  tap-object Button\n"
      "  expect-text Tapped\n"
      "test finds no scene\n"
      "  scene Elsewhere\n",
      "list", error);
  ASSERT_TRUE(script) << error;
  PlayTestRunner::Launch(*script);
  // The runner works across frames, so the test has to drive them. The bound of 600 turns a run
  // that hangs into a failure at the next line.
  for (int frame = 0; frame < 600 && !engine::Application::Facts().quitRequested; ++frame) Frames(1);
  ASSERT_TRUE(engine::Application::Facts().quitRequested);
  EXPECT_EQ(Results(),
            "2/5\nPass - taps the button\nFail - waits in vain\nFail - asserts in vain\n"
            "Pass - goes on after the failures\nFail - finds no scene\n");
  // The line numbers count through the whole list and do not start again at each test.
  EXPECT_TRUE(log.Contains("no text 'Never shown' (line 8) showed"));
  EXPECT_TRUE(log.Contains("no object 'Nowhere' (line 11) is shown"));
  EXPECT_TRUE(log.Contains("no scene named 'Elsewhere' (line 19)"));
  // The fourth test set the scale to 2, and it is back at 1 once the run has ended.
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
