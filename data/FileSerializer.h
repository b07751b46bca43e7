#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/FileType.h"
#include "data/UserDataInfo.h"

namespace Doredazi::Utils {

// The game's save serializer: the player's record in "gde.save", an object
// stream inside the save cipher. Errors never leave the class; they are
// logged and reported.
class FileSerializer {
 public:
  // The stored record, migrating "gamedata.save" first; nothing when none
  // can be read.
  static std::optional<UserDataInfo> Load();
  static void Save(const UserDataInfo& data);
  static void Save(const UserDataInfo& data, Constants::FileType file);
  static void Save(const UserDataInfo& data, const std::string& saveFilePath, const std::string& key);
  // A stream whose root is the text.
  static void Save(const std::string& text, const std::string& saveFilePath, const std::string& key);
  // The text file of a type; an earlier-format (plain) file is encrypted in
  // place first. Empty text and `success` cleared when none can be read.
  static std::string Load(Constants::FileType file, bool& success);

  // Reads one encrypted record file; throws on any failure. Changes nothing.
  static UserDataInfo ReadRecordFile(const std::string& path, const std::string& key);
  // Reads one record file of the earlier, unencrypted format; throws on any failure.
  static UserDataInfo ReadPlainRecordFile(const std::string& path);

  static std::string GetFilePath(Constants::FileType file, bool includePersistentDataPath);
  static std::string GetOldFilePath(Constants::FileType file, bool includePersistentDataPath);
  static std::string GetFileKey(Constants::FileType file);
  static std::string GetSaveFilePath(bool includePersistent);
  static std::string GetRemoteSaveFilePath(bool includePersistent);
  static std::string GetUnEncryptedFilePath();
  static std::string GetLegacyGamePath();
  static bool FileExists(const std::string& filePath);
  static std::string GetStringSha256Hash(std::string_view text);

  static void DeleteAllSavedPlayerFiles();
  static void DeletePrimarySavedPlayerFiles();

 private:
  static std::optional<UserDataInfo> MigrateLegacy(const std::string& legacyPath);
  static std::optional<UserDataInfo> LoadCurrent();
  static void SaveStream(const std::string& stream, const std::string& saveFilePath, const std::string& key);
  static std::string ReadTextFile(const std::string& path, const std::string& key);
  static bool ReadsAsText(const std::string& path, const std::string& key);
};

}  // namespace Doredazi::Utils
