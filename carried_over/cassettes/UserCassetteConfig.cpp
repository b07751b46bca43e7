/*
 * Reads rows of per-mode, per-bucket targets from a JSON text and answers lookups on them. The
 * path constructor takes its text from the asset manager and replaces the whole object with what
 * FromJson makes of it. The getters that take a bucket value share Find, which logs a miss and
 * returns null, and they turn that null into 0. The getters that take a mode alone consult no
 * rows.
 */
#include "carried_over/cassettes/UserCassetteConfig.h"

#include "carried_over/TextFormat.h"
#include "data/assets/AssetManager.h"
#include "data/obscured/ObscuredDataUtils.h"
#include "engine/Log.h"
#include "engine/resources/TextAsset.h"

namespace StandardModules::VxFirebase::Cassettes {

std::string UserCassetteRow::ToString() const {
  return "mode: " + mode + ", bucketKey: " + bucketKey + ", bucketValue: " + std::to_string(bucketValue) +
         ", targetPlayerWinPercentage: " + carried_over::FloatText(targetPlayerWinPercentage) +
         ", wavesReachedToRecord: " + std::to_string(wavesReachedToRecord);
}

UserCassetteConfig::UserCassetteConfig(const std::string& /*path*/) {
  std::shared_ptr<engine::TextAsset> text;
  if (AssetManager::instance) text = AssetManager::instance->LoadUserCassetteConfig();
  if (!text) {
    engine::Debug::LogWarning("[Cassette] No user cassette configuration: no rows");
    return;
  }
  *this = FromJson(text->text);
}

UserCassetteConfig UserCassetteConfig::FromJson(std::string_view json) {
  using StandardModules::Scripts::ObscuredDataUtils;
  // A failed parse falls back to a default object, whose row list is unset rather than empty.
  return ObscuredDataUtils::FromJson<UserCassetteConfig>(json, true).value_or(UserCassetteConfig{});
}

float UserCassetteConfig::GetTargetPlayerWinPercentage(const std::string& mode) const {
  engine::Debug::LogError("Unknown mode: " + mode);
  return 0;
}

int32_t UserCassetteConfig::GetWavesReachedToRecord(const std::string& mode) const {
  engine::Debug::LogError("Unknown mode: " + mode);
  return 0;
}

// The pointer leads into userCassetteRows, so it holds until that list is changed or the config is
// destroyed. Where two rows share a mode and bucket value, the earlier one wins.
const UserCassetteRow* UserCassetteConfig::Find(const std::string& mode, int32_t bucketValue) const {
  if (userCassetteRows)
    for (const UserCassetteRow& row : *userCassetteRows)
      if (row.mode == mode && row.bucketValue == bucketValue) return &row;
  engine::Debug::LogError("[Cassette] No user cassette row for mode " + mode + ", bucket value " +
                          std::to_string(bucketValue));
  return nullptr;
}

float UserCassetteConfig::GetTargetPlayerWinPercentage(const std::string& mode, int32_t bucketValue) const {
  const UserCassetteRow* row = Find(mode, bucketValue);
  // A stored 0 and a missing row give the same number; the error logged by Find tells them apart.
  return row ? row->targetPlayerWinPercentage : 0;
}

int32_t UserCassetteConfig::GetWavesReachedToRecord(const std::string& mode, int32_t bucketValue) const {
  const UserCassetteRow* row = Find(mode, bucketValue);
  return row ? row->wavesReachedToRecord : 0;
}

std::string UserCassetteConfig::ToString() const {
  if (!userCassetteRows) return "UserCassetteRows is null";
  std::vector<std::string> lines;
  for (const UserCassetteRow& row : *userCassetteRows) lines.push_back(row.ToString());
  return carried_over::Join(lines, "\n");
}

}  // namespace StandardModules::VxFirebase::Cassettes
