/*
 * Runs a function in a forked child and collects its output through a pipe and its end through
 * waitpid. If the pipe or the fork fails, the result keeps its exit code of -1.
 */
#include "testkit/ChildRun.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace testkit {

ChildRun RunInChild(const std::function<int()>& body, bool fullDisk) {
  ChildRun run;
  int ends[2];
  if (::pipe(ends) != 0) return run;
  // Text still buffered here would be copied by the fork and written twice.
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child < 0) return run;
  if (child == 0) {
    ::close(ends[0]);
    ::dup2(ends[1], STDOUT_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    if (fullDisk) {
      ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
      rlimit none{0, 0};
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    int code = body();
    // _exit does not flush stdio, so the child's last output would be lost.
    std::fflush(nullptr);
    ::_exit(code);
  }
  ::close(ends[1]);
  // Reading to the end comes before waiting, since a child facing a full pipe could never exit.
  char buffer[4096];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0)
      run.output.append(buffer, static_cast<size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by SIGKILL, signal 9, gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace testkit
