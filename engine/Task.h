#pragma once
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

struct OperationCanceledException : std::runtime_error {
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

class CancellationToken {
 public:
  CancellationToken() = default;
  bool IsCancellationRequested() const { return flag_ && flag_->load(); }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
  }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<std::atomic<bool>> f) : flag_(std::move(f)) {}
  std::shared_ptr<std::atomic<bool>> flag_;
};

class CancellationTokenSource {
 public:
  void Cancel() { flag_->store(true); }
  bool IsCancellationRequested() const { return flag_->load(); }
  CancellationToken Token() const { return CancellationToken(flag_); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

// Cancels its token however the scope ends: a resumable step's requests end
// with the step, its host's destruction included.
struct CancelOnExit {
  CancellationTokenSource source;
  ~CancelOnExit() { source.Cancel(); }
};

// The state of an asynchronous operation, polled from the main thread.
// IsCompleted is true for every way of ending, as callers expect.
class Task {
 public:
  virtual ~Task() = default;
  TaskStatus Status() const { return status_.load(); }
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  std::exception_ptr Exception() const {
    std::lock_guard lock(mutex_);
    return error_;
  }
  // Blocks the calling thread; for worker code and tests, never the frame loop.
  void Wait() const {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return IsCompleted(); });
  }

  void SetFaulted(std::exception_ptr e) {
    {
      std::lock_guard lock(mutex_);
      if (IsCompleted()) return;
      error_ = e;
      status_ = TaskStatus::Faulted;
    }
    done_.notify_all();
  }
  void SetCanceled() { Finish(TaskStatus::Canceled); }

 protected:
  void Finish(TaskStatus s) {
    {
      std::lock_guard lock(mutex_);
      if (IsCompleted()) return;
      status_ = s;
    }
    done_.notify_all();
  }
  mutable std::mutex mutex_;

 private:
  std::atomic<TaskStatus> status_{TaskStatus::Running};
  std::exception_ptr error_;
  mutable std::condition_variable done_;
};

template <class T>
class TaskOf : public Task {
 public:
  // The result of a task that ran to completion; rethrows a fault.
  const T& Result() const {
    Wait();
    if (auto e = Exception()) std::rethrow_exception(e);
    if (IsCanceled()) throw OperationCanceledException();
    return *result_;
  }
  void SetResult(T value) {
    {
      std::lock_guard lock(mutex_);
      if (IsCompleted()) return;
      result_ = std::move(value);
    }
    Finish(TaskStatus::RanToCompletion);
  }

 private:
  std::optional<T> result_;
};

template <>
class TaskOf<void> : public Task {
 public:
  void Result() const {
    Wait();
    if (auto e = Exception()) std::rethrow_exception(e);
    if (IsCanceled()) throw OperationCanceledException();
  }
  void SetResult() { Finish(TaskStatus::RanToCompletion); }
};

template <class T>
using TaskPtr = std::shared_ptr<TaskOf<T>>;

namespace detail {
// A job may take the cancellation token, to stop early when asked.
template <class F>
decltype(auto) CallJob(F& fn, const CancellationToken& token) {
  if constexpr (std::is_invocable_v<F&, CancellationToken>)
    return fn(token);
  else
    return fn();
}
template <class F>
using JobResult = std::remove_cvref_t<decltype(CallJob(std::declval<F&>(), std::declval<const CancellationToken&>()))>;
}  // namespace detail

// Runs functions on a bounded set of worker threads. A job cancelled before
// it starts never runs; a running job ends as cancelled by throwing
// OperationCanceledException (ThrowIfCancellationRequested).
class TaskPool {
 public:
  template <class F>
  static auto Run(F fn, CancellationToken token = {}) -> TaskPtr<detail::JobResult<F>> {
    using R = detail::JobResult<F>;
    auto task = std::make_shared<TaskOf<R>>();
    Submit([task, fn = std::move(fn), token]() mutable {
      if (token.IsCancellationRequested()) return task->SetCanceled();
      try {
        if constexpr (std::is_void_v<R>) {
          detail::CallJob(fn, token);
          task->SetResult();
        } else {
          task->SetResult(detail::CallJob(fn, token));
        }
      } catch (const OperationCanceledException&) {
        task->SetCanceled();
      } catch (...) {
        task->SetFaulted(std::current_exception());
      }
    });
    return task;
  }

  static void SetMaxThreads(int n);
  static int MaxThreads();
  // Blocks until no job is queued or running (tests step frames in lockstep
  // with their workers); the workers stay.
  static void WaitIdle();
  // Waits for the queued work and joins the workers (at exit and in tests).
  static void Drain();

 private:
  static void Submit(std::function<void()> job);
};

}  // namespace engine
