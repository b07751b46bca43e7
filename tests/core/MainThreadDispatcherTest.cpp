/*
 * Checks how work queued from anywhere is run by a dispatcher object during engine frames. There
 * are two kinds of work: plain actions, and continuations that wait for a task to end. The queues
 * are shared and outlive a dispatcher object, so the fixture drains them after each test. Tests
 * queue work, step frames and compare the names collected in a list, which shows both what ran and
 * in which order.
 */
#include "core/MainThreadDispatcher.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "core/InvalidOperationException.h"
#include "core/VxTaskExtensions.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "testkit/EngineFixture.h"

namespace {

using standardmodules::Utils::MainThreadDispatcher;
using standardmodules::Utils::VxTaskExtensions;

class MainThreadDispatcherTest : public testkit::EngineTest {
 protected:
  MainThreadDispatcherTest() {
    dispatcherObject = engine::GameObject::Create("dispatcher");
    dispatcher = dispatcherObject->AddComponent<MainThreadDispatcher>();
    // Keeps the object through a scene load, which the test with a second dispatcher depends on.
    engine::DontDestroyOnLoad(dispatcherObject);
  }
  // Two frames are run because an action in the first may queue another, which then waits for the
  // second. The scale is restored before them, since one test sets it to 0.
  ~MainThreadDispatcherTest() override {
    engine::Time::setTimeScale(1);
    Frames(2);  // leaves the shared queues empty for the next test
  }

  // A task that ended one way or is still running.
  static std::shared_ptr<engine::TaskOf<int>> TaskThat(engine::TaskStatus status) {
    // Running matches none of the conditions, so that task comes back unfinished and the caller
    // ends it later.
    auto task = std::make_shared<engine::TaskOf<int>>();
    if (status == engine::TaskStatus::RanToCompletion) task->SetResult(7);
    if (status == engine::TaskStatus::Faulted) task->SetFaulted(std::make_exception_ptr(std::runtime_error("down")));
    if (status == engine::TaskStatus::Canceled) task->SetCanceled();
    return task;
  }

  engine::Ref<engine::GameObject> dispatcherObject;
  engine::Ref<MainThreadDispatcher> dispatcher;
  std::vector<std::string> ran;
};

TEST_F(MainThreadDispatcherTest, ActionQueuedDuringAPassRunsNextFrame) {
  MainThreadDispatcher::Enqueue([this] {
    ran.push_back("first");
    // Queued from inside a running action. It has to wait for the next frame; a pass that drained
    // the queue until empty could spin forever on an action that requeues itself.
    MainThreadDispatcher::Enqueue([this] { ran.push_back("second"); });
  });
  Frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"first"});
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainThreadDispatcherTest, WorkQueuedBeforeAnyDispatcherWaitsForOne) {
  // Takes away the fixture's dispatcher, so the action has nobody to run it until a new one is
  // created.
  engine::Object::DestroyImmediate(dispatcherObject.get());
  MainThreadDispatcher::Enqueue([this] { ran.push_back("early"); });
  Frames(2);
  EXPECT_TRUE(ran.empty());
  engine::GameObject::Create("late")->AddComponent<MainThreadDispatcher>();
  Frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"early"});
}

// One kind of exception thrown by the middle of three actions, and whether the waiting
// continuation still runs in that frame.
struct FailingActionCase {
  const char* name;
  bool invalidOperation;
  bool continuationRunsThisFrame;
};

class FailingActionTest : public MainThreadDispatcherTest,
                          public ::testing::WithParamInterface<FailingActionCase> {};

TEST_P(FailingActionTest, SecondActionFails) {
  const auto& c = GetParam();
  bool continued = false;
  // The task has already ended, so the continuation is ready from the start. Whether it runs in
  // the first frame depends only on how the failing action ends the pass.
  VxTaskExtensions::ThenOnMain(std::shared_ptr<engine::Task>(TaskThat(engine::TaskStatus::RanToCompletion)),
                               [&](std::shared_ptr<engine::Task>) { continued = true; });
  MainThreadDispatcher::Enqueue([this] { ran.push_back("1"); });
  MainThreadDispatcher::Enqueue([&c] {
    if (c.invalidOperation) throw InvalidOperationException("not now");
    throw std::runtime_error("broken");
  });
  MainThreadDispatcher::Enqueue([this] { ran.push_back("3"); });

  Frames(1);
  // The exception cuts the run of actions short, so "3" stays queued for the next frame.
  EXPECT_EQ(ran, std::vector<std::string>{"1"});
  EXPECT_EQ(continued, c.continuationRunsThisFrame);
  // The text of the runtime error must reach the log; the other kind is thrown with a different
  // text.
  EXPECT_EQ(log.Contains("broken"), !c.invalidOperation);

  Frames(1);
  // The failed action has left the queue. Had it stayed at the front, it would throw again and "3"
  // would not run.
  EXPECT_EQ(ran, (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(continued);
}

// Either way the third action waits; only an invalid operation lets the
// continuations run in the same pass.
INSTANTIATE_TEST_SUITE_P(Kinds, FailingActionTest,
                         ::testing::Values(FailingActionCase{"InvalidOperation", true, true},
                                           FailingActionCase{"OtherError", false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct EndingCase {
  const char* name;
  engine::TaskStatus ending;
};

class TaskEndingTest : public MainThreadDispatcherTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TaskEndingTest, ContinuationWaitsForTheTaskThenGetsIt) {
  auto pending = TaskThat(engine::TaskStatus::Running);
  std::shared_ptr<engine::TaskOf<int>> seen;
  VxTaskExtensions::ThenOnMain<engine::TaskOf<int>>(pending, [&](std::shared_ptr<engine::TaskOf<int>> t) { seen = t; });
  // Three frames pass with the task unfinished, so the continuation must be kept and not dropped
  // or run early.
  Frames(3);
  EXPECT_EQ(seen, nullptr);

  switch (GetParam().ending) {
    case engine::TaskStatus::Faulted: pending->SetFaulted(std::make_exception_ptr(std::runtime_error("x"))); break;
    case engine::TaskStatus::Canceled: pending->SetCanceled(); break;
    default: pending->SetResult(1); break;
  }
  Frames(1);
  // The continuation receives the very same task object and can read from it how it ended. Failure
  // and cancellation count as an ending just like success.
  EXPECT_EQ(seen, pending);
  EXPECT_EQ(seen->Status(), GetParam().ending);
}

INSTANTIATE_TEST_SUITE_P(Endings, TaskEndingTest,
                         ::testing::Values(EndingCase{"Faulted", engine::TaskStatus::Faulted},
                                           EndingCase{"Canceled", engine::TaskStatus::Canceled},
                                           EndingCase{"Completed", engine::TaskStatus::RanToCompletion}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainThreadDispatcherTest, RunningTaskKeepsItsTurnBehindTheOthers) {
  auto slow = TaskThat(engine::TaskStatus::Running);
  auto quick = TaskThat(engine::TaskStatus::Running);
  VxTaskExtensions::ThenOnMain(std::shared_ptr<engine::Task>(slow), [this](auto) { ran.push_back("slow"); });
  VxTaskExtensions::ThenOnMain(std::shared_ptr<engine::Task>(quick), [this](auto) { ran.push_back("quick"); });
  // One frame with both unfinished, so each has been looked at and kept at least once.
  Frames(1);
  // Ended in the reverse order on purpose: the order of registration decides, not the order of
  // completion.
  quick->SetResult(1);
  slow->SetResult(1);
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"slow", "quick"}));
}

// Which argument is missing and the start of the error expected for it. With both missing, the
// task is the one reported.
struct NullArgumentCase {
  const char* name;
  bool withTask;
  bool withContinuation;
  const char* line;
};

class ThenOnMainNullTest : public MainThreadDispatcherTest, public ::testing::WithParamInterface<NullArgumentCase> {};

TEST_P(ThenOnMainNullTest, RefusedWithTheLine) {
  const auto& c = GetParam();
  std::shared_ptr<engine::Task> task = c.withTask ? TaskThat(engine::TaskStatus::RanToCompletion) : nullptr;
  // Stays empty unless the case asks for a continuation.
  MainThreadDispatcher::Continuation continuation;
  if (c.withContinuation) continuation = [this](auto) { ran.push_back("ran"); };
  VxTaskExtensions::ThenOnMain(task, continuation);
  Frames(1);
  EXPECT_TRUE(ran.empty());
  ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // stack trace after it varies and is not compared.
  EXPECT_EQ(log.lines().back().message.rfind(c.line, 0), 0u) << log.lines().back().message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThenOnMainNullTest,
    ::testing::Values(
        NullArgumentCase{"BothNull", false, false, "ThenOnMain was called with a null task! Not enqueuing action! Stacktrace: "},
        NullArgumentCase{"NullTask", false, true, "ThenOnMain was called with a null task! Not enqueuing action! Stacktrace: "},
        NullArgumentCase{"NullAction", true, false, "ThenOnMain was called with a null action! Not enqueuing action! Stacktrace: "}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainThreadDispatcherTest, NullActionIsRefusedWithAStackTrace) {
  MainThreadDispatcher::Enqueue(MainThreadDispatcher::Action{});
  Frames(1);
  ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
  const std::string prefix = "Enqueue was called with a null task! Not enqueuing action! Stacktrace: ";
  const std::string& line = log.lines().back().message;
  ASSERT_EQ(line.rfind(prefix, 0), 0u);
  // Something must follow the prefix, which is the stack trace itself.
  EXPECT_GT(line.size(), prefix.size());
}

TEST_F(MainThreadDispatcherTest, DelayedEnqueueCountsScaledTimeOnly) {
  Frames(1);
  engine::Time::setTimeScale(0);
  MainThreadDispatcher::Enqueue([this] { ran.push_back("late"); }, 2.0f);
  // Five seconds at scale 0 add nothing to the delay of 2.
  Seconds(5);
  EXPECT_TRUE(ran.empty());
  engine::Time::setTimeScale(1);
  // 1.9 scaled seconds fall short of 2; the next 0.2 make 2.1 and pass it. The margin on both
  // sides absorbs the length of a frame.
  Seconds(1.9f);
  EXPECT_TRUE(ran.empty());
  Seconds(0.2f);
  EXPECT_EQ(ran, std::vector<std::string>{"late"});
}

TEST_F(MainThreadDispatcherTest, SecondDispatcherInANewSceneRemovesItsObject) {
  Frames(1);
  engine::SceneManager::RegisterScene("dispatcher_second",
                                      [] { engine::GameObject::Create("second")->AddComponent<MainThreadDispatcher>(); });
  engine::SceneManager::LoadScene("dispatcher_second");
  MainThreadDispatcher::Enqueue([this] { ran.push_back("one"); });
  // Detects a second pass in one frame. If both dispatchers ran, the inner action queued by the
  // first could be run by the other, and "two" would appear a frame early.
  MainThreadDispatcher::Enqueue([this] { MainThreadDispatcher::Enqueue([this] { ran.push_back("two"); }); });
  Frames(1);
  EXPECT_EQ(ran, std::vector<std::string>{"one"});
  EXPECT_EQ(engine::GameObject::Find("second"), nullptr);
  // The older dispatcher stays in charge, and the newcomer's whole object is gone after one frame.
  EXPECT_EQ(MainThreadDispatcher::Instance, dispatcher);
  Frames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
