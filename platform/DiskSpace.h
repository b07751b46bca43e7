#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Free space of the storage that holds a folder, in whole megabytes, as
// phones report it. Tests set a fixed answer.
class DiskSpace {
 public:
  static int64_t FreeMegabytes(const std::string& folder);
  static void SetFixedAnswer(std::optional<int64_t> megabytes);
};
