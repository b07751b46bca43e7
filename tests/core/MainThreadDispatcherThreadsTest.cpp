/*
 * Puts the dispatcher under real threads: producers queue actions while the main thread runs
 * frames, and continuations are registered from outside the main thread. The results are plain
 * variables without locks, which works because the queued work runs on the main thread during
 * frames. The checks are that nothing is lost, that each producer's order is kept and that no
 * action runs elsewhere.
 */
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/MainThreadDispatcher.h"
#include "core/VxTaskExtensions.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "testkit/EngineFixture.h"

namespace {

using standardmodules::Utils::MainThreadDispatcher;
using standardmodules::Utils::VxTaskExtensions;

class MainThreadDispatcherThreadsTest : public testkit::EngineTest {
 protected:
  MainThreadDispatcherThreadsTest() { engine::GameObject::Create("dispatcher")->AddComponent<MainThreadDispatcher>(); }
};

TEST_F(MainThreadDispatcherThreadsTest, ManyProducersWhileFramesRun) {
  constexpr int kProducers = 8;
  constexpr int kActions = 400;
  // Touched by actions only, so only on the main thread.
  std::vector<std::vector<int>> seen(kProducers);
  int requeuedRan = 0;
  bool offMainThread = false;

  std::atomic<int> producersDone{0};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kActions; ++i) {
        MainThreadDispatcher::Enqueue([&, p, i] {
          offMainThread |= !engine::IsMainThread();
          seen[p].push_back(i);
          // True for i = 0, 50, up to 350, so 8 times per producer and 64 times in total.
          if (i % 50 == 0) MainThreadDispatcher::Enqueue([&] { ++requeuedRan; });
        });
      }
      // Counted after the producer's last Enqueue, so a full count means that every outer action
      // has been queued.
      producersDone.fetch_add(1);
    });
  while (producersDone.load() < kProducers) Frames(1);
  for (auto& t : producers) t.join();
  // The first frame runs what is left, the second what those actions queued. The actions refer to
  // locals of this test, so they must have run before it returns.
  Frames(2);

  EXPECT_FALSE(offMainThread);
  for (int p = 0; p < kProducers; ++p) {
    ASSERT_EQ(seen[p].size(), static_cast<size_t>(kActions)) << "producer " << p;
    for (int i = 0; i < kActions; ++i) EXPECT_EQ(seen[p][i], i);
  }
  EXPECT_EQ(requeuedRan, kProducers * (kActions / 50));
}

TEST_F(MainThreadDispatcherThreadsTest, ContinuationsOfFaultedAndCancelledWorkerTasks) {
  engine::CancellationTokenSource cancelled;
  // Cancelled before the task is handed to the pool, so the task ends as cancelled rather than
  // with its result.
  cancelled.Cancel();
  auto faulted = engine::TaskPool::Run([]() -> int { throw std::runtime_error("worker failed"); });
  auto canceled = engine::TaskPool::Run([] { return 1; }, cancelled.Token());
  std::vector<engine::TaskStatus> endings;

  // Registered from other threads, as the services do.
  std::thread a([&] {
    VxTaskExtensions::ThenOnMain<engine::TaskOf<int>>(faulted, [&](auto t) { endings.push_back(t->Status()); });
  });
  std::thread b([&] {
    VxTaskExtensions::ThenOnMain<engine::TaskOf<int>>(canceled, [&](auto t) { endings.push_back(t->Status()); });
  });
  a.join();
  b.join();
  // Both tasks have ended and both registrations are done before the frame, so one frame is
  // enough.
  faulted->Wait();
  canceled->Wait();
  Frames(1);
  ASSERT_EQ(endings.size(), 2u);
  // The two threads register in no fixed order, so the endings are counted and not compared as a
  // sequence.
  EXPECT_EQ(std::count(endings.begin(), endings.end(), engine::TaskStatus::Faulted), 1);
  EXPECT_EQ(std::count(endings.begin(), endings.end(), engine::TaskStatus::Canceled), 1);
}

}  // namespace
