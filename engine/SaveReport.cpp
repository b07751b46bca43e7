/*
 * Tells the player on standard error about saves that fail, and counts them. Failed and Succeeded
 * share a set of paths already told, so a path that keeps failing gives one message until a save
 * of it succeeds. CheckDataFolder finds out by really writing a file, and counts a failure in the
 * same total. One mutex guards the set and the count.
 */
#include "engine/SaveReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/Application.h"

namespace engine::SaveReport {
namespace {

struct State {
  std::mutex mutex;
  std::set<std::string> failing;  // told already
  int failures = 0;
};

State& TheState() {
  static State s;
  return s;
}

// Empty when a file could be created, written, flushed and removed in `folder`.
std::string ProbeError(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.message();
  std::string probe = folder + "/.write-check";
  ::unlink(probe.c_str());  // one left by a crash, or a planted link (the link itself goes)
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  // A short write sets no errno, so the zero tells it from a real error. The text is taken before
  // close and unlink can change errno.
  errno = 0;
  bool written = ::write(fd, "ok", 2) == 2 && ::fsync(fd) == 0;
  std::string error = written ? "" : errno ? std::strerror(errno) : "short write";
  ::close(fd);
  ::unlink(probe.c_str());
  return error;
}

}  // namespace

bool CheckDataFolder() {
  const std::string& folder = Application::persistentDataPath();
  std::string error = ProbeError(folder);
  if (error.empty()) return true;
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  ++s.failures;
  std::fprintf(stderr, "The data folder %s cannot be written (%s): progress will not be kept.\n", folder.c_str(),
               error.c_str());
  return false;
}

void Failed(const std::string& path, const std::string& error) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  ++s.failures;
  // insert yields true only for a path not yet in the set: two failures in a row add 2 to the
  // count but print one line.
  if (s.failing.insert(path).second) std::fprintf(stderr, "Could not save %s: %s\n", path.c_str(), error.c_str());
}

void Succeeded(const std::string& path) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.failing.erase(path);
}

int FailureCount() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.failures;
}

void Reset() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.failing.clear();
  s.failures = 0;
}

}  // namespace engine::SaveReport
