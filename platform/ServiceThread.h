#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// One thread of a stand-in service: jobs posted from any thread run there
// one at a time, in order, as a phone's service delivers on its own thread.
// Started with the first job; stopped (after the queued jobs) when destroyed.
class ServiceThread {
 public:
  explicit ServiceThread(std::string name) : name_(std::move(name)) {}
  ~ServiceThread() { Stop(); }
  ServiceThread(const ServiceThread&) = delete;
  ServiceThread& operator=(const ServiceThread&) = delete;

  void Post(std::function<void()> job);
  // Blocks until every job posted so far has run (tests; never the frame loop).
  void WaitIdle();
  // Runs the queued jobs, then joins the thread; a later Post starts it again.
  void Stop();
  bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false, stopping_ = false, busy_ = false;
  std::thread thread_;
};

}  // namespace platform
