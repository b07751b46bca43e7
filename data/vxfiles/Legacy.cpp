/*
 * Reads the two earlier formats and migrates Early 2021 files. A migration decodes the old file,
 * writes it as March 2022, reads that back under the lock and removes the old file only if the two
 * values are equal. Texts and the player's record follow the same steps in LoadThenDeleteEarly2021
 * and MigrateEarly2021Object. The cache lock is taken separately for the write and the read back,
 * because it can't be taken twice by one thread.
 */
#include "data/vxfiles/Legacy.h"

#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

#include "data/CaughtError.h"
#include "data/FileSerializer.h"
#include "data/SaveFiles.h"
#include "data/vxfiles/Crypto.h"
#include "data/vxfiles/FileSave.h"
#include "data/vxfiles/FileSerializer.h"
#include "data/vxfiles/StoreFormats.h"
#include "engine/Log.h"

namespace VxFiles {
namespace {

using Constants::FileType;

// Takes no lock itself; the caller must hold the cache lock.
template <class T>
T ReadMarch2022(const std::string& path, const std::string& key) {
  return Formats::DecodeMarch2022<T>(SaveFiles::ReadStoredFile(path), Crypto::GetDecryptor(key));
}

// What a migration asks before the earlier file may go.
template <class T>
bool HoldsMarch2022(const std::string& path, const std::string& key, const T& expected) {
  std::shared_lock lock(FileSerializer::CacheLock());
  try {
    // Compares the whole decoded value, so a file that is readable but holds older data doesn't
    // pass.
    return ReadMarch2022<T>(path, key) == expected;
  } catch (const std::exception&) {
    // A replacement that is missing or can't be decoded counts as not stored, which keeps the
    // earlier file.
    return false;
  }
}

void RemoveMigrated(const std::string& earlier, const std::string& replacement) {
  // For a player file such as Inventory, both paths are the data folder plus PlayerFileName, so
  // the save has already overwritten the earlier file and a remove would delete the new one.
  if (earlier == replacement) return;  // already replaced in place
  std::error_code ec;
  // The error_code form doesn't throw on a file system error, so a failed delete is logged and the
  // loaded value still reaches the caller.
  std::filesystem::remove(earlier, ec);
  if (ec) engine::Debug::LogError("Could not delete the migrated early 2021 file " + earlier + " : " + ec.message());
}

}  // namespace

std::string Legacy::GetEarly2021FilePath(FileType file, bool includePersistentDataPath) {
  if (file == FileType::Save) return GetEarly2021FileSavePath();
  std::string prefix = includePersistentDataPath ? FileSerializer::PathPersistentData() : std::string();
  // Relies on the enumerators from Inventory to LimitedSales being contiguous player files. A type
  // outside them gets the bare prefix, which names a folder, so FileExists is false and no
  // migration starts.
  bool playerFile = file >= FileType::Inventory && file <= FileType::LimitedSales;
  return playerFile ? prefix + Constants::PlayerFileName(file) : prefix;
}

std::string Legacy::GetEarly2021GamePath() { return Doredazi::Utils::FileSerializer::GetLegacyGamePath(); }

std::string Legacy::GetEarly2021FileSavePath() { return Doredazi::Utils::FileSerializer::GetUnEncryptedFilePath(); }

std::string Legacy::LoadThenDeleteEarly2021(FileType file, const std::string& saveFilePath,
                                            const std::string& preEncryptionFilePath, bool& success) {
  success = false;
  engine::Debug::LogWarning("Loading then deleting early 2021 file " + preEncryptionFilePath);
  try {
    // Fetched before the file is read, so a key fault ends the migration with nothing written or
    // deleted.
    std::string key = Crypto::GetFileKey(file);
    std::string bytes = SaveFiles::ReadStoredFile(preEncryptionFilePath);
    // This method can be called directly, so it makes the test itself and doesn't count on
    // LoadString having done so.
    if (!Formats::IsEarly2021Text(bytes)) throw std::runtime_error(preEncryptionFilePath + " is not plain JSON text");
    std::string text = Formats::DecodeEarly2021Text(bytes);
    SaveEncryptedMarch2022(file, text, saveFilePath);
    // The save returns no result and silently skips a locked type, so only reading the file back
    // shows whether the text was stored.
    if (HoldsMarch2022(saveFilePath, key, text))
      RemoveMigrated(preEncryptionFilePath, saveFilePath);
    else
      engine::Debug::LogError("Kept the early 2021 file " + preEncryptionFilePath + ", its text is not stored in " +
                              saveFilePath + " yet");
    // The text was decoded, so the load succeeds even when the earlier file had to be kept.
    success = true;
    return text;
  } catch (const std::exception& e) {
    engine::Debug::Log(std::string("Load Failed : ") + e.what());
    ReportCaughtError("[CAUGHT] Load old " + Constants::FileTypeName(file) + " failed : " + e.what());
    return "";
  }
}

std::optional<std::string> Legacy::LoadMarch2022DataAsString(FileType file, const std::string& saveFilePath,
                                                             bool& success) {
  bool ok = false;
  // Quiet because a file in the current format is expected to fail here; a report or a lock would
  // treat a good file as damaged.
  std::optional<std::string> text = LoadEncryptedMarch2022<std::string>(file, saveFilePath, ok, true);
  success = ok;
  if (!ok) return std::nullopt;
  engine::Debug::LogWarning("Legacy March 2022 " + Constants::FileTypeName(file) + " found");
  return text;
}

template <class T>
std::optional<T> Legacy::LoadEncryptedMarch2022(FileType fileType, const std::string& saveFilePath, bool& success,
                                                bool quietFail) {
  success = false;
  try {
    std::optional<T> value = FileSerializer::ReadEncrypted(fileType, saveFilePath, &Formats::DecodeMarch2022<T>);
    // No file is neither a success nor a fault: the type's lock stays as it was.
    if (!value) return std::nullopt;
    // The file has just been read, so the reason for an earlier lock is gone and saves may replace
    // it again.
    FileSerializer::Locks().UnlockFile(fileType);
    success = true;
    return value;
  } catch (const std::exception& e) {
    if (!quietFail) {
      ReportCaughtError("[CAUGHT] LoadEncryptedMarch2022 " + Constants::FileTypeName(fileType) +
                        " failed : " + e.what());
      FileSerializer::Locks().LockFile(fileType);
    }
    return std::nullopt;
  }
}

template <class T>
void Legacy::SaveEncryptedMarch2022(FileType fileType, const T& data, const std::string& saveFilePath) {
  // The lock also holds back migrations: the write is skipped, the read back then decides, and the
  // earlier file stays if the text isn't there.
  if (FileSerializer::Locks().IsFileLocked(fileType)) return;
  std::unique_lock lock(FileSerializer::CacheLock());
  SaveFiles::SaveThroughTempFile(
      saveFilePath,
      [&] { return Formats::EncodeMarch2022(data, Crypto::GetEncryptor(Crypto::GetFileKey(fileType))); },
      &FileSave::CopyFileIfSpace);
}

template <class T>
std::optional<T> Legacy::LoadObject() {
  return LoadObject<T>(FileSave::GetSaveFilePath(true), GetEarly2021FileSavePath());
}

template <class T>
std::optional<T> Legacy::LoadObject(const std::string& saveFilePath,
                                    const std::optional<std::string>& unencryptedFilePath) {
  // The earlier file is preferred whenever it exists, even beside a March 2022 file, which the
  // migration then replaces.
  if (unencryptedFilePath && FileSerializer::FileExists(*unencryptedFilePath))
    return MigrateEarly2021Object<T>(*unencryptedFilePath, saveFilePath);
  bool success = false;
  // Not quiet: no further format is tried for the record, so a failure is reported and locks Save.
  // The flag is dropped, and callers see only whether there is a value.
  return LoadEncryptedMarch2022<T>(FileType::Save, saveFilePath, success, false);
}

template <class T>
std::optional<T> Legacy::LoadThenDeleteEarly2021(const std::string& unencryptedFilePath) {
  return MigrateEarly2021Object<T>(unencryptedFilePath, FileSave::GetSaveFilePath(true));
}

template <class T>
std::optional<T> Legacy::MigrateEarly2021Object(const std::string& unencryptedFilePath,
                                                const std::string& saveFilePath) {
  engine::Debug::LogWarning("Loading early 2021 file " + unencryptedFilePath);
  try {
    // Decoding checks the object's type, before anything is written or deleted.
    T value = Formats::DecodeEarly2021Object<T>(SaveFiles::ReadStoredFile(unencryptedFilePath));
    // The record is always stored under the type Save, so that type's key and lock apply whatever
    // the two paths are.
    SaveEncryptedMarch2022(FileType::Save, value, saveFilePath);
    if (HoldsMarch2022(saveFilePath, Crypto::GetFileKey(FileType::Save), value))
      RemoveMigrated(unencryptedFilePath, saveFilePath);
    else
      engine::Debug::LogError("Kept the early 2021 file " + unencryptedFilePath + ", its data is not stored in " +
                              saveFilePath + " yet");
    // Returned whether or not the earlier file could be removed, since the value itself was
    // decoded.
    return value;
  } catch (const std::exception& e) {
    engine::Debug::Log(std::string("Load Failed : ") + e.what());
    ReportCaughtError(std::string("[CAUGHT] Load old user data failed : ") + e.what());
    return std::nullopt;
  }
}

// The member templates are defined in this source file, so other sources can link only to the
// instantiations listed here. Another type needs its own lines, and an ObjectStream for its
// format.
template std::optional<std::string> Legacy::LoadEncryptedMarch2022<std::string>(FileType, const std::string&, bool&,
                                                                               bool);
template std::optional<UserDataInfo> Legacy::LoadEncryptedMarch2022<UserDataInfo>(FileType, const std::string&, bool&,
                                                                                 bool);
template void Legacy::SaveEncryptedMarch2022<std::string>(FileType, const std::string&, const std::string&);
template void Legacy::SaveEncryptedMarch2022<UserDataInfo>(FileType, const UserDataInfo&, const std::string&);
template std::optional<UserDataInfo> Legacy::LoadObject<UserDataInfo>();
template std::optional<UserDataInfo> Legacy::LoadObject<UserDataInfo>(const std::string&,
                                                                      const std::optional<std::string>&);
template std::optional<UserDataInfo> Legacy::LoadThenDeleteEarly2021<UserDataInfo>(const std::string&);

}  // namespace VxFiles
