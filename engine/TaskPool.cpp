/*
 * Runs submitted jobs on background threads that are started on demand, up to maxThreads. Submit
 * queues a job and may add a worker, and each worker's Work loop takes jobs in order, releasing
 * the mutex while one runs. The mutex guards the queue and the busy count, and WaitIdle blocks
 * until both are empty.
 */
#include "engine/Task.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Pool {
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> workers;
  int busy = 0;
  int maxThreads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
  bool stopping = false;

  void Work() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !jobs.empty(); });
      if (jobs.empty()) return;  // stopping, nothing left
      auto job = std::move(jobs.front());
      jobs.pop_front();
      ++busy;
      lock.unlock();
      job();
      lock.lock();
      --busy;
      if (jobs.empty() && busy == 0) idle.notify_all();
    }
  }

  ~Pool() { Stop(); }

  // Workers leave only once the queue is empty, so pending jobs still run before the joins finish.
  // The lock must be released before joining, because workers need it to exit.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    for (auto& t : workers) t.join();
    workers.clear();
    stopping = false;
  }
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void TaskPool::Submit(std::function<void()> job) {
  Pool& p = ThePool();
  std::lock_guard lock(p.mutex);
  p.jobs.push_back(std::move(job));
  int waiting = static_cast<int>(p.jobs.size());
  int free = static_cast<int>(p.workers.size()) - p.busy;
  // With 2 workers, 1 of them busy, and 2 jobs queued, waiting 2 exceeds free 1, so a third thread
  // starts if the limit allows.
  if (waiting > free && static_cast<int>(p.workers.size()) < p.maxThreads) p.workers.emplace_back([&p] { p.Work(); });
  p.wake.notify_one();
}

void TaskPool::SetMaxThreads(int n) {
  std::lock_guard lock(ThePool().mutex);
  ThePool().maxThreads = std::max(1, n);
}

int TaskPool::MaxThreads() {
  std::lock_guard lock(ThePool().mutex);
  return ThePool().maxThreads;
}

void TaskPool::WaitIdle() {
  Pool& p = ThePool();
  std::unique_lock lock(p.mutex);
  p.idle.wait(lock, [&p] { return p.jobs.empty() && p.busy == 0; });
}

void TaskPool::Drain() {
  WaitIdle();
  ThePool().Stop();
}

}  // namespace engine
