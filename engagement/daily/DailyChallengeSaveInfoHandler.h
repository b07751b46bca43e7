#pragma once
#include <optional>
#include <string>

#include "engagement/daily/DailyChallengeUserInfo.h"

namespace Standardmodules::VxDailyChallenge {

// The record's encrypted file in the framework's store (file type Save, a
// path of its own beside the player's record file). A record at the earlier
// location moves to the current one, and the earlier file goes only once the
// new one reads back the same.
class DailyChallengeSaveInfoHandler {
 public:
  static std::string CurrentPath();
  static std::string LegacyPath();

  // None when there is no record or it cannot be read.
  static std::optional<DailyChallengeUserInfo> Load();
  static void Save(const DailyChallengeUserInfo& record);
  // A record from its JSON; member errors are reported and skipped.
  static std::optional<DailyChallengeUserInfo> FromJson(const std::string& json);

 private:
  static void LegacySupportLoad();
  static std::optional<DailyChallengeUserInfo> LoadFrom(const std::string& path);
};

}  // namespace Standardmodules::VxDailyChallenge
