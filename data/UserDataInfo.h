#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The player's saved record. Texts may be absent in stored files.
struct UserDataInfo {
  std::optional<std::string> nickname;
  std::optional<std::string> firebaseUniqueId;
  std::optional<std::string> teamIconName;
  int32_t teamIconIndex = 0;
  int32_t lastScoreUpdatedOnFirebase = 0;
  int64_t lastSeasonTime = 0;  // UTC ticks

  bool operator==(const UserDataInfo&) const = default;
};
