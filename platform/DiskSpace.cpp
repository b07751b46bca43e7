#include "platform/DiskSpace.h"

#include <sys/statvfs.h>

#include <atomic>

namespace {
std::atomic<int64_t> fixedAnswer{-1};
}

int64_t DiskSpace::FreeMegabytes(const std::string& folder) {
  if (int64_t fixed = fixedAnswer.load(); fixed >= 0) return fixed;
  struct statvfs st{};
  if (::statvfs(folder.c_str(), &st) != 0) return 0;
  return static_cast<int64_t>(st.f_bavail * st.f_frsize / (1024 * 1024));
}

void DiskSpace::SetFixedAnswer(std::optional<int64_t> megabytes) { fixedAnswer = megabytes ? *megabytes : -1; }
