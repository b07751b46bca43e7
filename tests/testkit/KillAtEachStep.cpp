#include "testkit/KillAtEachStep.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testkit {
namespace {

constexpr int kUntraceable = 90;
constexpr int kSyscallStop = SIGTRAP | 0x80;  // with PTRACE_O_TRACESYSGOOD

// Runs the traced child until it enters system call number `step` (then
// kills it) or ends. True when it was killed.
bool RunUntil(pid_t child, int step, int& status) {
  int entries = 0;
  bool inCall = false;
  int deliver = 0;
  for (;;) {
    if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(deliver))) != 0)
      return false;
    deliver = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) || WIFSIGNALED(status)) return false;
    if (WSTOPSIG(status) != kSyscallStop) {
      deliver = WSTOPSIG(status);  // the child's own signal goes on to it
      continue;
    }
    if (!inCall && entries++ == step) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return true;
    }
    inCall = !inCall;
  }
}

}  // namespace

bool CanTraceChildren() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : kUntraceable);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int KillAtEachSystemCall(const std::function<void()>& setup, const std::function<void()>& work,
                         const std::function<void(int step)>& check) {
  for (int step = 0;; ++step) {
    setup();
    pid_t child = ::fork();
    if (child == 0) {
      if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(kUntraceable);
      ::raise(SIGSTOP);
      work();
      // One more system call, so that a kill right after the work's last one
      // is tried too: the exit itself is not one the tracer stops at, and what
      // else comes after the work (memory handed back) depends on the heap.
      ::getppid();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSTOPPED(status)) {
      ADD_FAILURE() << "the child could not be traced (exit status " << status << ")";
      return step;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    if (!RunUntil(child, step, status)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the last run ended with status " << status;
      return step;
    }
    check(step);
  }
}

}  // namespace testkit
