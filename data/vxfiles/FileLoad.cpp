/*
 * Loads the store's texts and the shipped text resources. A text still waiting in the save queue
 * is preferred to the file; otherwise the file is tried in the formats the chosen method supports,
 * the oldest first. Failures end in ReportLoadFailure, which also locks the type so that later
 * saves leave the file alone. LoadResourceFile is separate and compares a resource's digest with
 * the list from CheckerSums.
 */
#include "data/vxfiles/FileLoad.h"

#include <algorithm>
#include <shared_mutex>

#include "data/CaughtError.h"
#include "data/SaveFiles.h"
#include "data/analytics/PlayerStat.h"
#include "data/vxfiles/CheckerSums.h"
#include "data/vxfiles/Crypto.h"
#include "data/vxfiles/FileSave.h"
#include "data/vxfiles/FileSerializer.h"
#include "data/vxfiles/Legacy.h"
#include "data/vxfiles/StoreFormats.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace VxFiles {
namespace {

using Constants::FileType;

// Two levels of absence: a null pointer means the type isn't queued, a pointer to an empty
// optional means a save of nothing is queued. The pointer refers into the queue and is good only
// until the queue changes.
const std::optional<std::string>* Queued(FileType file) {
  for (const auto& [type, text] : FileSave::SaveQueue())
    if (type == file) return &text;
  return nullptr;
}

void ReportLoadFailure(FileType file, const std::exception& e) {
  ReportCaughtError("[CAUGHT] Load " + Constants::FileTypeName(file) + " failed : " + e.what());
  FileSerializer::Locks().LockFile(file);
}

// An unreadable file counts as not Early 2021, so the load goes on to the encrypted formats and
// the failure is reported there.
bool HoldsEarly2021Text(const std::string& path) {
  if (!FileSerializer::FileExists(path)) return false;
  try {
    return Formats::IsEarly2021Text(SaveFiles::ReadStoredFile(path));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> FileLoad::LoadEncrypted(FileType fileType, const std::string& saveFilePath,
                                                   bool& success) {
  success = false;
  try {
    std::optional<std::string> text = FileSerializer::ReadEncrypted(fileType, saveFilePath, &Formats::DecodeCurrent);
    // A missing file gives nothing without an exception, so the type isn't locked and a first save
    // can still create the file.
    success = text.has_value();
    return text;
  } catch (const std::exception& e) {
    ReportLoadFailure(fileType, e);
    return std::nullopt;
  }
}

std::optional<std::string> FileLoad::LoadString(FileType file, bool& success) {
  // The queued text is newer than the file until the next flush, so reading the file here would
  // return old data.
  if (const auto* queued = Queued(file)) {
    success = queued->has_value();
    return *queued;
  }
  return LoadEncrypted(file, FileSerializer::GetFilePath(file, true), success);
}

std::optional<std::string> FileLoad::LoadStringWithLegacyChecks(FileType file, bool& success) {
  if (const auto* queued = Queued(file)) {
    success = queued->has_value();
    return *queued;
  }
  std::optional<std::string> early;
  if (file != FileType::Save) early = Legacy::GetEarly2021FilePath(file, true);
  return LoadString(file, FileSerializer::GetFilePath(file, true), success, early);
}

std::optional<std::string> FileLoad::LoadString(FileType file, const std::string& saveFilePath, bool& success,
                                                const std::optional<std::string>& early2021FilePath) {
  success = false;
  try {
    // The settings first: a key fault must not make a file look damaged or earlier.
    Crypto::GetFileKey(file);
  } catch (const std::exception& e) {
    ReportLoadFailure(file, e);
    return std::nullopt;
  }
  if (early2021FilePath && HoldsEarly2021Text(*early2021FilePath))
    return Legacy::LoadThenDeleteEarly2021(file, saveFilePath, *early2021FilePath, success);
  // A March 2022 file holding the empty text is that text, not a current file.
  std::optional<std::string> text = Legacy::LoadMarch2022DataAsString(file, saveFilePath, success);
  // The March 2022 attempt fails quietly for a file in the current format, which is then decoded
  // below; only that last attempt reports and locks.
  if (success) return text;
  return LoadEncrypted(file, saveFilePath, success);
}

std::shared_ptr<engine::TextAsset> FileLoad::LoadResourceFile(const std::string& filePath) {
  auto resource = engine::Resources::Load<engine::TextAsset>(filePath);
  std::shared_ptr<CheckerSums> sums = CheckerSums::Load();
  if (!resource) {
    engine::Debug::LogError("File not found: " + filePath);
    return nullptr;
  }
  // Without a list, or with an empty text, there is nothing to compare and the resource is
  // returned unchecked.
  if (!sums || !sums->filesSums || resource->text.empty()) return resource;
  const std::vector<std::string>& list = *sums->filesSums;
  if (std::find(list.begin(), list.end(), Crypto::GetStringSha256Hash(resource->text)) != list.end()) return resource;
  engine::Debug::LogError("Uh oh, something went wrong!");
  StandardModule::PlayerStat stat;
  stat.counter = filePath;
  stat.SendEvent("Tutorial Complete");  // fills its empty fields first
  engine::Application::Quit();
  // Quit is only a request here: control still reaches this line and the caller gets the resource,
  // not null.
  return resource;
}

}  // namespace VxFiles
