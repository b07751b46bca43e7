#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One player's score with the time it was made. Nothing in the game makes
// one; the day's-best controller can take a list of them.
class UserScore {
 public:
  static constexpr const char* UserIDPath = "user_id";
  static constexpr const char* UsernamePath = "username";
  static constexpr const char* ScorePath = "score";
  static constexpr const char* TimestampPath = "timestamp";
  static constexpr const char* OtherDataPath = "data";
  static constexpr const char* OtherLevelDataPath = "levelData";

  std::string UserID;
  std::string Username;
  int64_t Score = 0;
  int64_t Timestamp = 0;  // seconds from 0001-01-01, UTC
  std::optional<std::vector<int32_t>> OtherData;
  std::optional<std::vector<int32_t>> OtherLevelData;

  // The id serves as the name too; the lists stay unset.
  UserScore(std::string userId, int64_t score, int64_t timestamp);
  UserScore(std::string userId, std::string username, int64_t score, int64_t timestamp,
            std::optional<std::vector<int32_t>> otherData, std::optional<std::vector<int32_t>> otherLevelData);

  // The six fields under their key names, in that order; unset lists as null.
  nlohmann::ordered_json ToDictionary() const;
  // The local date and time of the score, "M/d/yyyy h:mm AM".
  std::string ShortDateString() const;
  std::string ToString() const;

  // Same id (ordinal), score and time.
  bool operator==(const UserScore& other) const;
  int32_t GetHashCode() const;
};
