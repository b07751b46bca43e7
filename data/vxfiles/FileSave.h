#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/FileType.h"
#include "data/obscured/ObscuredDataUtils.h"
#include "platform/json/JsonMapper.h"

namespace VxFiles {

// What a save takes: a text, nothing (a caller's fault), or any other value
// (a record, a list, a map), which is written as compact JSON without its
// null or default members, hidden values as plain values.
class SaveData {
 public:
  SaveData(std::nullptr_t) {}
  SaveData(std::optional<std::string> text) : text_(std::move(text)) {}
  SaveData(std::string text) : text_(std::move(text)) {}
  SaveData(const char* text) : text_(std::string(text)) {}
  template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>)
  SaveData(const T& value) : text_(jsonmap::SerializeObject(value, FileJsonSettings())) {}

  const std::optional<std::string>& text() const { return text_; }
  static jsonmap::JsonSettings FileJsonSettings();

 private:
  std::optional<std::string> text_;
};

// Saves of the framework's store: a queue flushed after every frame, and
// encrypted writes through a kept temporary file. Main thread only.
class FileSave {
 public:
  // One pending text per type, in the order the types were first queued.
  using Queue = std::vector<std::pair<Constants::FileType, std::optional<std::string>>>;
  static Queue& SaveQueue();

  // Queues the latest text of a type (a later one replaces it in its place).
  static void Save(Constants::FileType file, std::optional<std::string> data,
                   bool saveEvenIfDownloadingFromCloud = false);
  // Saves every queued text and empties the queue; an entry the save
  // refuses (nothing, or empty) is reported once and dropped.
  static void FlushSaveQueue();
  // Throws ArgumentNullException / ArgumentException for null or empty data.
  static void SaveImmediate(Constants::FileType file, const SaveData& data, bool saveEvenIfDownloadingFromCloud);
  // A hook for a cloud-save conflict test; there is none.
  static bool _CheckCloudConflict(Constants::FileType file, bool saveEvenIfDownloadingFromCloud);
  static void _PerformSave(Constants::FileType file, const SaveData& data);
  // The encrypted save: throws for null or empty data (nothing is written);
  // a locked type is skipped silently; every other failure is logged and
  // reported, never thrown.
  static void SaveEncrypted(Constants::FileType fileType, const SaveData& data, const std::string& saveFilePath);
  // The copy rule; throws when a file cannot be read or written.
  static void CopyFileIfSpace(const std::string& tempSaveFilePath, const std::string& saveFilePath);

  static std::string GetSaveFilePath(bool includePersistent);
  static std::string GetRemoteSaveFilePath(bool includePersistent);
  // Free megabytes of the persistent data folder's disk; -1 when it cannot be asked.
  static float GetFreeDiskSpaceMB();
};

}  // namespace VxFiles
