/*
 * Writes the store's files. Save only records a text in the queue; FlushSaveQueue and
 * SaveImmediate both go through _PerformSave to SaveEncrypted, which checks the data, respects the
 * file locks and writes under the exclusive side of the cache lock. Data has become text by then,
 * since SaveData serializes other values when it is constructed.
 */
#include "data/vxfiles/FileSave.h"

#include <algorithm>
#include <mutex>

#include "core/ArgumentException.h"
#include "data/CaughtError.h"
#include "data/FileSerializer.h"
#include "data/SaveFiles.h"
#include "data/vxfiles/Crypto.h"
#include "data/vxfiles/FileSerializer.h"
#include "data/vxfiles/StoreFormats.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "platform/DiskSpace.h"

namespace VxFiles {

using Constants::FileType;

jsonmap::JsonSettings SaveData::FileJsonSettings() {
  jsonmap::JsonSettings settings = StandardModules::Scripts::ObscuredDataUtils::GetJsonSettings();
  // A record whose members all have their defaults therefore becomes "{}", which SaveEncrypted
  // refuses as empty.
  settings.defaultValueHandling = jsonmap::DefaultValueHandling::Ignore;
  return settings;
}

FileSave::Queue& FileSave::SaveQueue() {
  static Queue queue;
  return queue;
}

void FileSave::Save(FileType file, std::optional<std::string> data, bool /*saveEvenIfDownloadingFromCloud*/) {
  Queue& queue = SaveQueue();
  auto it = std::find_if(queue.begin(), queue.end(), [file](const auto& entry) { return entry.first == file; });
  // Queuing type A, then B, then A again leaves A before B, with A holding its second text.
  if (it != queue.end())
    it->second = std::move(data);
  else
    queue.emplace_back(file, std::move(data));
}

void FileSave::FlushSaveQueue() {
  // The queue is emptied before the first write, so a Save made during the flush goes into the new
  // queue and can't invalidate this loop.
  Queue queue = std::exchange(SaveQueue(), {});
  for (auto& [file, data] : queue) {
    // Caught for each entry, so one refused text doesn't stop those after it.
    try {
      _PerformSave(file, data);
    } catch (const std::exception& e) {
      ReportCaughtError("[CAUGHT] Queued save of " + Constants::FileTypeName(file) + " dropped : " + e.what());
    }
  }
}

void FileSave::SaveImmediate(FileType file, const SaveData& data, bool saveEvenIfDownloadingFromCloud) {
  if (!_CheckCloudConflict(file, saveEvenIfDownloadingFromCloud)) _PerformSave(file, data);
}

bool FileSave::_CheckCloudConflict(FileType, bool) { return false; }

void FileSave::_PerformSave(FileType file, const SaveData& data) {
  SaveEncrypted(file, data, FileSerializer::GetFilePath(file, true));
}

void FileSave::SaveEncrypted(FileType fileType, const SaveData& data, const std::string& saveFilePath) {
  std::string where = "File Type: " + Constants::FileTypeName(fileType) + ", Path: " + saveFilePath;
  // The data is checked before the lock, so a caller passing null or empty data gets the exception
  // even for a locked type.
  if (!data.text()) throw ArgumentNullException("data", "Tried to save data, but data was null! " + where);
  const std::string& text = *data.text();
  if (text.empty() || text == "{}" || text == "[]")
    throw ArgumentException("Tried to save data, but data was empty! " + where);
  if (FileSerializer::Locks().IsFileLocked(fileType)) return;
  // Waits for readers in ReadEncrypted and keeps new ones out until the copy is done. The
  // callbacks below must not take this lock again.
  std::unique_lock lock(FileSerializer::CacheLock());
  SaveFiles::SaveThroughTempFile(
      saveFilePath, [&] { return Formats::EncodeCurrent(text, Crypto::GetEncryptor(Crypto::GetFileKey(fileType))); },
      &CopyFileIfSpace);
}

void FileSave::CopyFileIfSpace(const std::string& tempSaveFilePath, const std::string& saveFilePath) {
  if (SaveFiles::CopyIfSpace(tempSaveFilePath, saveFilePath) == SaveFiles::CopyResult::TempMissing)
    ReportCaughtError(tempSaveFilePath + " temp file doesn't exist");
}

// The same file as the game's record.
std::string FileSave::GetSaveFilePath(bool includePersistent) {
  return Doredazi::Utils::FileSerializer::GetSaveFilePath(includePersistent);
}

std::string FileSave::GetRemoteSaveFilePath(bool includePersistent) { return GetSaveFilePath(includePersistent); }

float FileSave::GetFreeDiskSpaceMB() {
  auto megabytes = DiskSpace::FreeMegabytes(engine::Application::persistentDataPath());
  return megabytes ? static_cast<float>(*megabytes) : -1.0f;
}

}  // namespace VxFiles
