#pragma once
#include <functional>
#include <string>

namespace testkit {

struct ChildRun {
  int exitCode = -1;   // 128 + the signal when one ended it
  std::string output;  // standard output and error, in the order written
};

// Runs `body` in a forked child and returns its exit code (what `body`
// returns) and what it wrote. With `fullDisk` no file can grow in the child
// (a file-size limit of 0: writes to files fail with EFBIG, as they fail
// with ENOSPC on a full disk), while its output still comes back.
ChildRun RunInChild(const std::function<int()>& body, bool fullDisk = false);

}  // namespace testkit
