#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json/JsonMapper.h"

namespace StandardModules::VxFirebase::Cassettes {

enum class BucketKey { Arena = 0, Wins = 1 };

// One mode's target for one bucket of players.
struct UserCassetteRow {
  std::string mode;
  std::string bucketKey;
  int32_t bucketValue = 0;
  float targetPlayerWinPercentage = 0;
  int32_t wavesReachedToRecord = 0;

  std::string ToString() const;
  static constexpr auto JsonMembers() {
    using R = UserCassetteRow;
    using jsonmap::member;
    return std::tuple{member("mode", &R::mode), member("bucketKey", &R::bucketKey),
                      member("bucketValue", &R::bucketValue),
                      member("targetPlayerWinPercentage", &R::targetPlayerWinPercentage),
                      member("wavesReachedToRecord", &R::wavesReachedToRecord)};
  }
};

// Per mode and bucket: the win percentage a user recording should give its
// opponents, and how far a match must get before it is recorded.
class UserCassetteConfig {
 public:
  std::optional<std::vector<UserCassetteRow>> userCassetteRows;  // none until a configuration is read

  UserCassetteConfig() = default;
  // The asset manager's configuration text; the path is not used (callers
  // pass "Data/userCassettesConfig"). Without a text there are no rows.
  explicit UserCassetteConfig(const std::string& path);
  // The rows of a configuration text; members that cannot be read are
  // skipped and reported, a text that is not JSON gives no rows.
  static UserCassetteConfig FromJson(std::string_view json);

  // No mode is known by name alone here: logs "Unknown mode: " and gives 0.
  float GetTargetPlayerWinPercentage(const std::string& mode) const;
  int32_t GetWavesReachedToRecord(const std::string& mode) const;
  // The first row of the mode (exactly) and bucket value; 0, logged, when there is none.
  float GetTargetPlayerWinPercentage(const std::string& mode, int32_t bucketValue) const;
  int32_t GetWavesReachedToRecord(const std::string& mode, int32_t bucketValue) const;

  std::string ToString() const;

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("userCassetteRows", &UserCassetteConfig::userCassetteRows)};
  }

 private:
  const UserCassetteRow* Find(const std::string& mode, int32_t bucketValue) const;
};

}  // namespace StandardModules::VxFirebase::Cassettes
