/*
 * Reports free space from an installed answer or, without one, from statvfs.
 */
#include "platform/DiskSpace.h"

#include <sys/statvfs.h>

#include <mutex>

namespace {

std::mutex lock;
DiskSpace::Answer& TestAnswer() {
  static DiskSpace::Answer answer;
  return answer;
}

}  // namespace

std::optional<int64_t> DiskSpace::FreeMegabytes(const std::string& folder) {
  {
    // The installed answer runs with this lock held, so it must not call back into this class: the
    // mutex is not recursive.
    std::lock_guard guard(lock);
    if (TestAnswer()) return TestAnswer()(folder);
  }
  struct statvfs st{};
  if (::statvfs(folder.c_str(), &st) != 0) return std::nullopt;
  // The division rounds down: 1000 free blocks of 4096 bytes are 3.9 MB and give 3.
  return static_cast<int64_t>(st.f_bavail * st.f_frsize / (1024 * 1024));
}

void DiskSpace::SetFixedAnswer(std::optional<int64_t> megabytes) {
  if (megabytes)
    SetAnswer([m = *megabytes](const std::string&) { return std::optional<int64_t>(m); });
  else
    SetAnswer(nullptr);
}

void DiskSpace::SetAnswer(Answer answer) {
  std::lock_guard guard(lock);
  TestAnswer() = std::move(answer);
}
