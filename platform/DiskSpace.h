#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Free space of the storage that holds a folder, in whole megabytes, as
// phones report it; nothing when the storage cannot be asked. Tests set
// the answer.
class DiskSpace {
 public:
  using Answer = std::function<std::optional<int64_t>(const std::string& folder)>;

  static std::optional<int64_t> FreeMegabytes(const std::string& folder);
  // Every folder has this much free; nothing gives back the real answer.
  static void SetFixedAnswer(std::optional<int64_t> megabytes);
  // Answers in place of the storage; an empty function gives it back.
  static void SetAnswer(Answer answer);
};
