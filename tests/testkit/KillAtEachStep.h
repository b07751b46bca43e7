#pragma once
#include <functional>

namespace testkit {

// Runs `work` in a forked child again and again, the n-th time killed
// (SIGKILL) as it enters its n-th system call, n = 0, 1, 2, ... until a
// run ends by itself: between two system calls nothing reaches the disk,
// so the runs leave every state a kill at any moment could leave. Before
// each run `setup` lays out the files; after each killed run `check(n)`
// looks at what it left. The child is traced with ptrace, no timing
// involved. Returns the number of killed runs; fails the test when the
// child cannot be traced or a run fails.
// Whether this process may trace its children (a container can forbid ptrace).
bool CanTraceChildren();

int KillAtEachSystemCall(const std::function<void()>& setup, const std::function<void()>& work,
                         const std::function<void(int step)>& check);

}  // namespace testkit
