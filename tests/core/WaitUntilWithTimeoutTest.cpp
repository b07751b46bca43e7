/*
 * Checks the two wait helpers. WaitUntilWithTimeout is asked again and again, as the engine would
 * do, and must end when its condition holds or its time is used up, whichever comes first. The end
 * of frame wait depends on whether the application runs in batch mode.
 */
#include "core/WaitUntilWithTimeout.h"

#include <string>

#include "core/WaitForEndOfFrameWrap.h"
#include "engine/Application.h"
#include "testkit/EngineFixture.h"

namespace {

using StandardModules::Utils::WaitUntilWithTimeout;

struct TimeoutCase {
  const char* name;
  int seconds;
  int trueFromQuestion;  // 0: never
  int questionsUntilDone;
};

class WaitUntilWithTimeoutTest : public testkit::EngineTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(WaitUntilWithTimeoutTest, AsksTheConditionOnEveryQuestion) {
  const auto& c = GetParam();
  // With one second the time left goes 0.75, 0.5, 0.25, 0, so the fourth question ends the wait.
  Frames(1, 0.25f);  // each question lowers the time by 0.25 s
  int calls = 0;
  // calls is at least 1 when compared, so a trueFromQuestion of 0 can't match.
  WaitUntilWithTimeout wait([&] { return ++calls == c.trueFromQuestion; }, c.seconds);
  // Starts at 1 to count the last question, whose false ends the loop before the increment. The
  // limit of 100 stops a wait that would not end.
  int questions = 1;
  while (wait.keepWaiting() && questions < 100) ++questions;
  EXPECT_EQ(questions, c.questionsUntilDone);
  EXPECT_EQ(calls, questions);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitUntilWithTimeoutTest,
                         ::testing::Values(TimeoutCase{"ZeroSecondsEndsAtOnce", 0, 0, 1},
                                           TimeoutCase{"TrueAtOnce", 5, 1, 1},
                                           TimeoutCase{"TrueOnThird", 5, 3, 3},
                                           TimeoutCase{"OneSecondRunsOut", 1, 0, 4}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(WaitUntilWithTimeoutTest, EndOfFrameWaitIsNullInBatchMode) {
  engine::Application::Facts().isBatchMode = true;
  EXPECT_EQ(StandardModules::Utils::WaitForEndOfFrameWrap::VxWaitForEndOfFrame().kind, engine::Yield::Kind::NextFrame);
  // Switched back within the same test to show that the mode is read on each call and not kept
  // from the first.
  engine::Application::Facts().isBatchMode = false;
  EXPECT_EQ(StandardModules::Utils::WaitForEndOfFrameWrap::VxWaitForEndOfFrame().kind, engine::Yield::Kind::EndOfFrame);
}

}  // namespace
