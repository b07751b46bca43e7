#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Coroutine.h"

namespace StandardModules::VxPlayTests {

// A condition a test routine waits for, within a time limit of engine time
// (stretched by the harness's time scale). Past the limit the failure text
// is logged and the test is recorded as failed; the waiting routine then
// ends (`co_await Wait(...)`).
class WaitFor : public engine::CustomYieldInstruction {
 public:
  static constexpr int32_t kLongestSeconds = 900;

  std::function<bool()> test;
  std::function<std::string()> errorMsgGen;
  int32_t maxSeconds = kLongestSeconds;
  std::optional<std::string> errorMsg;
  float startTime = 0;

  explicit WaitFor(std::function<bool()> condition);
  WaitFor(std::function<bool()> condition, int32_t maxSeconds);
  WaitFor(std::function<bool()> condition, int32_t maxSeconds, std::string errorMsg);
  WaitFor(std::function<bool()> condition, int32_t maxSeconds, std::function<std::string()> errorMsgGen);

  bool keepWaiting() override;
  bool timedOut() const { return timedOut_; }
  std::string FailureText() const;

 private:
  bool timedOut_ = false;
};

// The awaitable form: resumes when the condition holds, and throws
// TestFailedError into the routine when the wait timed out.
struct Wait {
  std::shared_ptr<WaitFor> wait;
  explicit Wait(std::shared_ptr<WaitFor> w) : wait(std::move(w)) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    h.promise().pending = engine::WaitFor(wait);
  }
  void await_resume() const;
};

}  // namespace StandardModules::VxPlayTests
