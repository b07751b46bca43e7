#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
struct AsyncOperation;
class Task;

// A wait object asked once per frame, after the updates, whether the step
// should keep waiting.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() = 0;
};

// What a resumable step waits for. Made by the functions below and used
// with co_await; each resumes on a later frame than the one it began in
// (end-of-frame waits excepted: they resume at the end of the same frame).
struct Yield {
  enum class Kind { NextFrame, Seconds, RealSeconds, Until, EndOfFrame, FixedUpdate, Custom, Child };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> done;  // Until: resume once true
  std::shared_ptr<CustomYieldInstruction> custom;
  uint64_t child = 0;

  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    h.promise().pending = std::move(*this);
  }
  void await_resume() const noexcept {}
};

inline Yield NextFrame() { return {}; }
inline Yield WaitForSeconds(double s) { return {Yield::Kind::Seconds, s}; }
inline Yield WaitForSecondsRealtime(double s) { return {Yield::Kind::RealSeconds, s}; }
inline Yield WaitUntil(std::function<bool()> cond) { return {Yield::Kind::Until, 0, std::move(cond)}; }
inline Yield WaitWhile(std::function<bool()> cond) {
  return {Yield::Kind::Until, 0, [c = std::move(cond)] { return !c(); }};
}
inline Yield WaitForEndOfFrame() { return {Yield::Kind::EndOfFrame}; }
inline Yield WaitForFixedUpdate() { return {Yield::Kind::FixedUpdate}; }
inline Yield WaitFor(std::shared_ptr<CustomYieldInstruction> w) {
  if (!w) return NextFrame();
  return {Yield::Kind::Custom, 0, {}, std::move(w)};
}
Yield WaitFor(std::shared_ptr<AsyncOperation> op);
Yield WaitFor(std::shared_ptr<Task> task);

// The return type of a resumable step. Start it with StartCoroutine, or
// co_await it inside another step to run it as a nested step.
class Coroutine {
 public:
  struct promise_type {
    Yield pending;
    std::exception_ptr error;
    Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  ~Coroutine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

  // Nested step: starts at once on the parent's host; the parent resumes
  // when it has finished.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Names a started step, for StopCoroutine.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  bool running() const;
  explicit operator bool() const { return running(); }

 private:
  uint64_t id_ = 0;
};

}  // namespace engine
