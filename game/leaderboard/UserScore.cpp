/*
 * Builds score records and turns them into JSON, display text and hashes. Equality and the hash
 * both go by id, score and time, so equal records hash alike; the username and the two lists count
 * in neither.
 */
#include "game/leaderboard/UserScore.h"

#include "engine/DateTime.h"

namespace {

// FNV-1a over the text's bytes: the same in every run.
uint32_t TextHash(const std::string& text) {
  uint32_t hash = 2166136261u;
  // The bytes are read as unsigned: a byte above 127 taken as signed would extend its sign and
  // change the upper bits too.
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

// Folds the upper half onto the lower, so both count: 5 gives 5, and -1 gives 0 because its halves
// are equal.
uint32_t Int64Hash(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  return static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32);
}

}  // namespace

// UserID is copied before Username takes the string by move; members are initialised in
// declaration order, so UserID must stay declared first.
UserScore::UserScore(std::string userId, int64_t score, int64_t timestamp)
    : UserID(userId), Username(std::move(userId)), Score(score), Timestamp(timestamp) {}

UserScore::UserScore(std::string userId, std::string username, int64_t score, int64_t timestamp,
                     std::optional<std::vector<int32_t>> otherData, std::optional<std::vector<int32_t>> otherLevelData)
    : UserID(std::move(userId)),
      Username(std::move(username)),
      Score(score),
      Timestamp(timestamp),
      OtherData(std::move(otherData)),
      OtherLevelData(std::move(otherLevelData)) {}

nlohmann::ordered_json UserScore::ToDictionary() const {
  auto list = [](const std::optional<std::vector<int32_t>>& values) {
    // A list that is set but empty becomes an empty array, not null.
    return values ? nlohmann::ordered_json(*values) : nlohmann::ordered_json(nullptr);
  };
  nlohmann::ordered_json fields;
  fields[UserIDPath] = UserID;
  fields[UsernamePath] = Username;
  fields[ScorePath] = Score;
  fields[TimestampPath] = Timestamp;
  fields[OtherDataPath] = list(OtherData);
  fields[OtherLevelDataPath] = list(OtherLevelData);
  return fields;
}

std::string UserScore::ShortDateString() const {
  const engine::DateTime local =
      engine::DateTime(Timestamp * engine::TimeSpan::TicksPerSecond, engine::DateTimeKind::Utc).ToLocalTime();
  // Hours 0 and 12 both show as 12: 00:05 reads 12:05 AM, 13:05 reads 1:05 PM.
  const int hour12 = local.Hour() % 12 == 0 ? 12 : local.Hour() % 12;
  const std::string minute = (local.Minute() < 10 ? "0" : "") + std::to_string(local.Minute());
  return std::to_string(local.Month()) + "/" + std::to_string(local.Day()) + "/" + std::to_string(local.Year()) +
         " " + std::to_string(hour12) + ":" + minute + (local.Hour() < 12 ? " AM" : " PM");
}

std::string UserScore::ToString() const {
  return "UserID: " + UserID + ", Score: " + std::to_string(Score) + ", Timestamp: " + ShortDateString();
}

bool UserScore::operator==(const UserScore& other) const {
  return UserID == other.UserID && Score == other.Score && Timestamp == other.Timestamp;
}

int32_t UserScore::GetHashCode() const {
  // Wraps in 32 bits, as the score records always have.
  const uint32_t hash = TextHash(UserID) * 17u + Int64Hash(Score) * 31u + Int64Hash(Timestamp) * 47u;
  return static_cast<int32_t>(hash);
}
