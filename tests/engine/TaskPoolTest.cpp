/*
 * Checks the end states of TaskPool jobs, their cancellation before and during a run, and the
 * limit on workers. Tests use promises to fix the order of events between threads instead of
 * relying on sleeps.
 */
#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Task.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

class TaskPoolTest : public testkit::EngineTest {};

TEST_F(TaskPoolTest, EndStates) {
  auto done = TaskPool::Run([] { return 41 + 1; });
  auto failed = TaskPool::Run([]() -> int { throw std::runtime_error("no"); });
  auto cancelled = TaskPool::Run([](CancellationToken) -> int { throw OperationCanceledException(); });
  auto nothing = TaskPool::Run([] {});
  // Wait returns normally for failed and cancelled jobs too; the stored exception comes out only
  // when Result is called.
  for (auto* t : std::initializer_list<Task*>{done.get(), failed.get(), cancelled.get(), nothing.get()}) t->Wait();

  EXPECT_TRUE(done->IsCompleted());
  EXPECT_TRUE(done->IsCompletedSuccessfully());
  EXPECT_EQ(done->Result(), 42);
  EXPECT_EQ(done->Exception(), nullptr);

  EXPECT_TRUE(failed->IsCompleted());
  EXPECT_TRUE(failed->IsFaulted());
  EXPECT_FALSE(failed->IsCanceled());
  ASSERT_NE(failed->Exception(), nullptr);
  EXPECT_THROW(failed->Result(), std::runtime_error);

  EXPECT_TRUE(cancelled->IsCompleted());
  EXPECT_TRUE(cancelled->IsCanceled());
  EXPECT_FALSE(cancelled->IsFaulted());
  EXPECT_THROW(cancelled->Result(), OperationCanceledException);

  EXPECT_EQ(nothing->Status(), TaskStatus::RanToCompletion);
}

TEST_F(TaskPoolTest, ARunningJobStopsWhenCancelled) {
  CancellationTokenSource source;
  std::promise<void> started;
  auto task = TaskPool::Run(
      [&started](CancellationToken token) {
        started.set_value();
        for (;;) {
          token.ThrowIfCancellationRequested();
          std::this_thread::yield();
        }
      },
      source.Token());
  // Waits until the job is on a worker, so that Cancel reaches a running job and not a queued one.
  started.get_future().wait();
  EXPECT_FALSE(task->IsCompleted());
  source.Cancel();
  task->Wait();
  EXPECT_TRUE(task->IsCanceled());
}

TEST_F(TaskPoolTest, AJobCancelledBeforeItStartsNeverRuns) {
  TaskPool::SetMaxThreads(1);
  std::promise<void> release;
  // With a single worker, this job keeps the second one in the queue until release is set, which
  // happens only after Cancel.
  auto blocker = TaskPool::Run([f = release.get_future().share()] { f.wait(); });
  CancellationTokenSource source;
  std::atomic<bool> ran{false};
  auto queued = TaskPool::Run([&ran] { ran = true; }, source.Token());
  source.Cancel();
  release.set_value();
  queued->Wait();
  EXPECT_TRUE(queued->IsCanceled());
  EXPECT_FALSE(ran);
  TaskPool::Drain();
  TaskPool::SetMaxThreads(4);
}

TEST_F(TaskPoolTest, TheNumberOfWorkersIsBounded) {
  TaskPool::SetMaxThreads(2);
  EXPECT_EQ(TaskPool::MaxThreads(), 2);
  std::atomic<int> running{0}, most{0};
  std::vector<TaskPtr<void>> tasks;
  for (int i = 0; i < 16; ++i)
    tasks.push_back(TaskPool::Run([&] {
      int now = ++running;
      int seen = most.load();
      // A failed exchange reloads seen, so the loop ends once now is stored or another job has
      // recorded a value at least as high.
      while (now > seen && !most.compare_exchange_weak(seen, now)) {
      }
      // Keeps each job alive for a while, so that jobs overlap and an exceeded limit would show.
      for (int k = 0; k < 1000; ++k) std::this_thread::yield();
      --running;
    }));
  for (auto& t : tasks) t->Wait();
  EXPECT_LE(most.load(), 2);
  EXPECT_GE(most.load(), 1);
  TaskPool::Drain();
  TaskPool::SetMaxThreads(0);
  EXPECT_EQ(TaskPool::MaxThreads(), 1) << "at least one worker";
  TaskPool::SetMaxThreads(4);
}

}  // namespace
