/*
 * Runs posted jobs on a worker started on demand, with one mutex guarding the queue and the flags
 * that Post, Run, Stop and WaitIdle share.
 */
#include "platform/ServiceThread.h"

#include <exception>

#include "engine/Log.h"

namespace platform {

void ServiceThread::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  if (!running_) {
    if (thread_.joinable()) thread_.join();  // a stopped thread ended already
    running_ = true;
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void ServiceThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  // busy_ covers the job already taken off the queue, so a job that called this would wait for
  // itself.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ServiceThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    stopping_ = true;
  }
  wake_.notify_one();
  // The mutex is free here because Run needs it to drain the queue; joining under it would
  // deadlock.
  if (thread_.joinable() && !OnThisThread()) thread_.join();
  std::lock_guard lock(mutex_);
  running_ = false;
}

void ServiceThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) break;  // stopping, with nothing left to do
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Jobs run unlocked, so they and other threads can post meanwhile.
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      engine::Debug::LogError(name_ + ": " + e.what());
    }
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  idle_.notify_all();
}

}  // namespace platform
