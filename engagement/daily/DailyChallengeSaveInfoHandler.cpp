/*
 * Keeps the daily-challenge record as encrypted JSON. Load first moves a record from the earlier
 * path to the current one, then reads the current path; both reads go through LoadFrom, which
 * decrypts the text and passes it to FromJson. A missing or unusable record comes back as an empty
 * optional, which the caller must handle.
 */
#include "engagement/daily/DailyChallengeSaveInfoHandler.h"

#include <filesystem>

#include "data/CaughtError.h"
#include "data/obscured/ObscuredDataUtils.h"
#include "data/vxfiles/FileLoad.h"
#include "data/vxfiles/FileSave.h"
#include "data/vxfiles/FileSerializer.h"
#include "engine/Log.h"

namespace Standardmodules::VxDailyChallenge {
namespace {

using Constants::FileType;
using StandardModules::Scripts::ObscuredDataUtils;

}  // namespace

std::string DailyChallengeSaveInfoHandler::CurrentPath() {
  return VxFiles::FileSerializer::GetFilePath(FileType::Save, true) + "DailyChallengeUserInfo" + "new";
}

std::string DailyChallengeSaveInfoHandler::LegacyPath() {
  return VxFiles::FileSerializer::GetFilePath(FileType::Save, true) + "new";
}

// A failed write is only logged and the caller is not told, which is why the move from the earlier
// path reads the record back.
void DailyChallengeSaveInfoHandler::Save(const DailyChallengeUserInfo& record) {
  try {
    VxFiles::FileSave::SaveEncrypted(FileType::Save, ObscuredDataUtils::GetJson(record), CurrentPath());
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Save Failed : ") + e.what());
  }
}

std::optional<DailyChallengeUserInfo> DailyChallengeSaveInfoHandler::FromJson(const std::string& json) {
  engine::Debug::LogWarning("Setting User data from JSON starting with " + json.substr(0, 100));
  std::string collected;
  // The settings are given the address of the error text, so that string is declared before the
  // reader and outlives it.
  jsonmap::JsonSerializer reader(ObscuredDataUtils::FromJsonSettings(&collected));
  jsonmap::Json document;
  try {
    document = jsonmap::Parse(json);
  } catch (const jsonmap::JsonError&) {
    engine::Debug::LogWarning("Legacy 2021 save detected. Falling back to JsonUtility.FromJson<>");
    // Text that does not parse gets one more try as a whole record; if that fails too, there is no
    // record.
    try {
      return jsonmap::DeserializeObject<DailyChallengeUserInfo>(json, {});
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  // The JSON literal null parses without error but holds no record.
  if (document.is_null()) return std::nullopt;
  DailyChallengeUserInfo record;
  // Member errors gather in the collected text instead of ending the read, so the other members
  // still load.
  reader.ReadGuarded(document, record, "");
  if (!collected.empty()) ReportCaughtError("error while loading player data : " + collected);
  return record;
}

std::optional<DailyChallengeUserInfo> DailyChallengeSaveInfoHandler::LoadFrom(const std::string& path) {
  bool success = false;
  std::optional<std::string> text = VxFiles::FileLoad::LoadEncrypted(FileType::Save, path, success);
  if (!success || !text || text->empty()) return std::nullopt;
  return FromJson(*text);
}

void DailyChallengeSaveInfoHandler::LegacySupportLoad() {
  try {
    const std::string legacy = LegacyPath();
    if (!VxFiles::FileSerializer::FileExists(legacy)) return;
    std::optional<DailyChallengeUserInfo> record = LoadFrom(legacy);
    // An earlier file that cannot be read stays where it is, and the next Load tries it again.
    if (!record) return;
    Save(*record);
    // The earlier file goes only once the new one holds the same record.
    if (LoadFrom(CurrentPath()) != record) {
      engine::Debug::LogError("Daily challenge LegacySupportLoad : the record did not read back; the earlier file stays");
      return;
    }
    std::filesystem::remove(legacy);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Daily challenge LegacySupportLoad : ") + e.what());
  }
}

std::optional<DailyChallengeUserInfo> DailyChallengeSaveInfoHandler::Load() {
  // The move must come first, so that a record found only at the earlier path is already in place
  // for the read below.
  LegacySupportLoad();
  std::optional<DailyChallengeUserInfo> record = LoadFrom(CurrentPath());
  if (!record) engine::Debug::Log("DailyChallengeUserInfo saved data not found.");
  return record;
}

}  // namespace Standardmodules::VxDailyChallenge
