#pragma once
#include <atomic>
#include <future>

#include "platform/database/DatabaseBackend.h"
#include "platform/database/DatabaseError.h"

namespace testkit {

// A store that fails every call, or holds every call until it is let go
// (and then fails it): the database of a broken or very slow service.
class BrokenDatabase final : public platform::DatabaseBackend {
 public:
  explicit BrokenDatabase(bool stalls) : stalls_(stalls) {}
  nlohmann::json Read(const platform::DatabasePath&) override { Fail(); }
  int64_t Transaction(const platform::DatabasePath&, const platform::TransactionHandler&) override { Fail(); }
  int64_t Increment(const platform::DatabasePath&, int64_t) override { Fail(); }
  void Release() {
    if (stalls_ && !released_.exchange(true)) release_.set_value();
  }
  void WaitForTheFirstCall() { entered_future_.wait(); }
  int calls() const { return calls_; }

 private:
  [[noreturn]] void Fail() {
    if (++calls_ == 1) entered_.set_value();
    if (stalls_) release_future_.wait();
    throw platform::DatabaseError("the service is down");
  }
  bool stalls_;
  std::atomic<bool> released_{false};
  std::promise<void> entered_, release_;
  std::shared_future<void> entered_future_ = entered_.get_future().share();
  std::shared_future<void> release_future_ = release_.get_future().share();
  std::atomic<int> calls_{0};
};

}  // namespace testkit
