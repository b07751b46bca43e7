/*
 * Stores player data as object streams inside a cipher and reads them back, moving plain files of
 * the earlier formats over on the way. The record path runs from Load through MigrateLegacy or
 * LoadCurrent to ReadRecordFile; the text path is the Load that takes a file type. The Save
 * overloads end in SaveStream, which encrypts, writes a temporary copy and then replaces the real
 * file. One process-wide lock orders this: SaveStream holds it exclusively, reads of encrypted
 * files in both Load paths hold it shared.
 */
#include "data/FileSerializer.h"

#include <filesystem>
#include <shared_mutex>
#include <stdexcept>
#include <vector>

#include "data/CaughtError.h"
#include "data/SaveFiles.h"
#include "data/UserDataInfoStream.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/cipher/CipherSettings.h"
#include "platform/cipher/Sha256.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace Doredazi::Utils {
namespace {

namespace fs = std::filesystem;
using Constants::FileType;
using SaveFiles::ReadStoredFile;

// One lock serves all files. It is not recursive and a shared hold cannot be upgraded, so a method
// must let go of it before it calls Save or takes it exclusively.
std::shared_mutex& CacheLock() {
  static std::shared_mutex lock;
  return lock;
}

std::string PersistentDataPrefix() { return engine::Application::persistentDataPath() + "/"; }

// Takes no lock itself; both callers hold CacheLock exclusively, because the file is moved away
// from under its name.
void SetAside(const std::string& path) {
  std::string aside = engine::KeepAside(path);
  if (aside.empty())
    engine::Debug::LogError("Could not set the unreadable file " + path + " aside");
  else
    engine::Debug::LogWarning("Unreadable file " + path + " kept as " + aside);
}

void ReportLoadFailure(const std::exception& e) {
  engine::Debug::LogError(std::string("Load Failed : ") + e.what());
  ReportCaughtError(std::string("[CAUGHT] Load user data failed : ") + e.what());
}

}  // namespace

// Takes no lock itself; MigrateLegacy and LoadCurrent hold it shared around the call. A failure in
// reading, decrypting or decoding reaches the caller as an exception.
UserDataInfo FileSerializer::ReadRecordFile(const std::string& path, const std::string& key) {
  return DeserializeUserDataInfo(CipherSettings::ShippedCipher(key).Decrypt(ReadStoredFile(path)));
}

UserDataInfo FileSerializer::ReadPlainRecordFile(const std::string& path) {
  return DeserializeUserDataInfo(ReadStoredFile(path));
}

std::optional<UserDataInfo> FileSerializer::Load() {
  try {
    // A fault in the cipher settings is not damage: it is found before any
    // file is judged, and no file is touched.
    CipherSettings::ShippedCipher(GetFileKey(FileType::Save));
    std::string legacy = GetUnEncryptedFilePath();
    if (FileExists(legacy))
      if (auto migrated = MigrateLegacy(legacy)) return migrated;
    return LoadCurrent();
  } catch (const std::exception& e) {
    ReportLoadFailure(e);
    return std::nullopt;
  }
}

// The earlier file goes only once "gde.save" holds the same record; until
// then it stays and the migration runs again at the next start. An
// unreadable one is set aside and "gde.save" is read instead.
std::optional<UserDataInfo> FileSerializer::MigrateLegacy(const std::string& legacyPath) {
  UserDataInfo record;
  try {
    record = ReadPlainRecordFile(legacyPath);
  } catch (const std::exception& e) {
    engine::Debug::Log(std::string("Load Failed : ") + e.what());
    ReportCaughtError(std::string("[CAUGHT] Load old user data failed : ") + e.what());
    std::unique_lock lock(CacheLock());
    SetAside(legacyPath);
    return std::nullopt;
  }
  // Save reports its failures instead of throwing them, so the only proof of success is to read
  // the file back and compare the records. It takes the lock exclusively and has released it
  // before the shared lock below is taken.
  Save(record);
  try {
    std::shared_lock lock(CacheLock());
    if (ReadRecordFile(GetSaveFilePath(true), GetFileKey(FileType::Save)) != record)
      throw std::runtime_error("the new record file holds another record");
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Kept gamedata.save, its record is not safely stored yet : ") + e.what());
    // The record itself was read, so the caller gets it although the earlier file stays.
    return record;
  }
  std::error_code ec;
  // The error_code form does not throw, so a failed removal still returns the record.
  fs::remove(legacyPath, ec);
  return record;
}

// "gde.save" first; its temporary copy holds the last write and stands in
// when "gde.save" is unreadable, missing or not a file (a save that found
// no room leaves the record only there). Unreadable files are set aside.
std::optional<UserDataInfo> FileSerializer::LoadCurrent() {
  std::string path = GetSaveFilePath(true), temp = path + "temp", key = GetFileKey(FileType::Save);
  // Turns a failure into an empty result, so that an unreadable main file does not stop the
  // temporary copy from being tried.
  auto tryRead = [&](const std::string& file) -> std::optional<UserDataInfo> {
    try {
      return ReadRecordFile(file, key);
    } catch (const std::exception& e) {
      ReportLoadFailure(e);
      return std::nullopt;
    }
  };
  // Names are only collected while the shared lock is held, since setting a file aside needs the
  // exclusive one. With "gde.save" damaged and its copy intact, the list holds "gde.save" alone
  // and the record comes from the copy.
  std::vector<std::string> unreadable;
  std::optional<UserDataInfo> fromTemp;
  {
    std::shared_lock lock(CacheLock());
    if (!FileExists(path)) {
      engine::Debug::LogError("Save file does not exist : " + path);
    } else if (auto record = tryRead(path)) {
      return record;
    } else {
      unreadable.push_back(path);
    }
    if (FileExists(temp)) {
      fromTemp = tryRead(temp);
      if (!fromTemp) unreadable.push_back(temp);
    }
  }
  if (!unreadable.empty()) {
    std::unique_lock lock(CacheLock());
    for (const std::string& file : unreadable) SetAside(file);
  }
  if (fromTemp) engine::Debug::LogWarning("Record read from the temporary copy " + temp);
  return fromTemp;
}

void FileSerializer::Save(const UserDataInfo& data) { Save(data, FileType::Save); }

void FileSerializer::Save(const UserDataInfo& data, FileType file) {
  try {
    Save(data, GetFilePath(file, true), GetFileKey(file));
  } catch (const std::exception& e) {  // no key in the settings
    engine::Debug::LogError(std::string("Save Failed : ") + e.what());
    ReportCaughtError("[CAUGHT] Save to " + GetFilePath(file, true) + " failed : " + e.what());
  }
}

void FileSerializer::Save(const UserDataInfo& data, const std::string& saveFilePath, const std::string& key) {
  SaveStream(SerializeUserDataInfo(data), saveFilePath, key);
}

void FileSerializer::Save(const std::string& text, const std::string& saveFilePath, const std::string& key) {
  SaveStream(nrbf::WriteString(text), saveFilePath, key);
}

void FileSerializer::SaveStream(const std::string& stream, const std::string& saveFilePath, const std::string& key) {
  std::unique_lock lock(CacheLock());
  // The exclusive lock spans encryption, the temporary write and the copy, so two saves cannot mix
  // their temporary files. Encryption runs inside the callback so that a cipher error is reported
  // like a failed write.
  SaveFiles::SaveThroughTempFile(
      saveFilePath, [&] { return CipherSettings::ShippedCipher(key).Encrypt(stream); },
      [](const std::string& temp, const std::string& path) {
        // CopyIfSpace reports a lack of space itself, so only the missing temporary copy is
        // reported here.
        if (SaveFiles::CopyIfSpace(temp, path) == SaveFiles::CopyResult::TempMissing) {
          engine::Debug::LogError("temp file doesn't exist" + temp);
          ReportCaughtError("Save temp file doesn't exist" + temp);
        }
      });
}

std::string FileSerializer::ReadTextFile(const std::string& path, const std::string& key) {
  return nrbf::ReadString(CipherSettings::ShippedCipher(key).Decrypt(ReadStoredFile(path)));
}

// Decrypts and decodes the whole file as the test and drops the text; the reason for a failure is
// not logged.
bool FileSerializer::ReadsAsText(const std::string& path, const std::string& key) {
  try {
    ReadTextFile(path, key);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Earlier-format files had the same names and held plain JSON, which
// ciphertext never is. Encrypting one in place replaces it atomically;
// nothing is deleted first, and it stays plain while the encrypted copy is
// not safe.
std::string FileSerializer::Load(FileType file, bool& success) {
  // Cleared first, so that the early returns below need not do it.
  success = false;
  // Both paths are equal, since GetOldFilePath forwards to GetFilePath; the content, not the name,
  // tells which format a file has.
  std::string path = GetFilePath(file, true), old = GetOldFilePath(file, true);
  std::string name = Constants::FileTypeName(file);
  std::string key;
  try {
    key = GetFileKey(file);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Load Failed : ") + e.what());
    ReportCaughtError("[CAUGHT] Load " + name + " failed : " + e.what());
    return "";
  }
  std::optional<std::string> oldText;
  if (FileExists(old)) {
    try {
      std::string bytes = ReadStoredFile(old);
      // Anything but plain JSON leaves oldText empty, and the file is then read as an encrypted
      // one further down. The byte-order mark is dropped here so that it is not stored as part of
      // the text.
      if (SaveFiles::IsPlainJsonText(bytes)) oldText = SaveFiles::Utf8OrThrow(SaveFiles::WithoutBom(bytes));
    } catch (const std::exception& e) {
      engine::Debug::Log(std::string("Load Failed : ") + e.what());
      ReportCaughtError("[CAUGHT] Load old " + name + " failed : " + e.what());
      return "";
    }
  }
  if (oldText) {
    Save(*oldText, path, key);
    {
      std::shared_lock lock(CacheLock());
      if (!ReadsAsText(path, key)) {
        engine::Debug::LogError("Kept the earlier " + name + " file, its text is not safely stored yet");
        // The text was read, so the call succeeds; a plain file left in place is tried again at
        // the next Load.
        success = true;
        return *oldText;
      }
    }
    std::error_code ec;
    // With equal paths the encrypted file has already replaced the plain one, and a removal would
    // delete the new data.
    if (old != path) fs::remove(old, ec);
    success = true;
    return *oldText;
  }
  // Held over both the existence test and the read, so no save can replace the file between them.
  std::shared_lock lock(CacheLock());
  if (!FileExists(path)) {
    engine::Debug::LogError("Save file does not exist : " + path);
    return "";
  }
  try {
    std::string text = ReadTextFile(path, key);
    success = true;
    return text;
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Load Failed : ") + e.what());
    ReportCaughtError("[CAUGHT] Load " + name + " failed : " + e.what());
    return "";
  }
}

// A type without a file name, such as Dummy, gives the bare folder, which FileExists answers with
// false.
std::string FileSerializer::GetFilePath(FileType file, bool includePersistentDataPath) {
  return (includePersistentDataPath ? PersistentDataPrefix() : std::string()) + Constants::PlayerFileName(file);
}

std::string FileSerializer::GetOldFilePath(FileType file, bool includePersistentDataPath) {
  return GetFilePath(file, includePersistentDataPath);
}

std::string FileSerializer::GetFileKey(FileType file) { return CipherSettings::Shipped().Key(Constants::PlayerFileKeyName(file)); }

// Without the folder the slash stays, giving "/gde.save", where GetFilePath gives "gde.save" for
// the same type.
std::string FileSerializer::GetSaveFilePath(bool includePersistent) {
  return (includePersistent ? engine::Application::persistentDataPath() : std::string()) + "/gde.save";
}

std::string FileSerializer::GetRemoteSaveFilePath(bool includePersistent) { return GetSaveFilePath(includePersistent); }

std::string FileSerializer::GetUnEncryptedFilePath() { return engine::Application::persistentDataPath() + "/gamedata.save"; }

std::string FileSerializer::GetLegacyGamePath() {
  return (fs::path(engine::Application::persistentDataPath()) / "GameState.data").string();
}

bool FileSerializer::FileExists(const std::string& filePath) { return SaveFiles::IsRegularFile(filePath); }

std::string FileSerializer::GetStringSha256Hash(std::string_view text) { return Sha256UpperHex(text); }

void FileSerializer::DeleteAllSavedPlayerFiles() {
  SaveFiles::DeleteInDataFolder({"GameState.data", "gde.save", "gamedata.save", "players.json", "user_data.json",
                                 "user_chests.json", "user_deals.json", "user_match_history.json", "user_quests.json",
                                 "user_sales.json", "user_emotedeals.json"});
}

// Leaves the chest, deal, match history, quest, sales and emote deal files, which
// DeleteAllSavedPlayerFiles removes too.
void FileSerializer::DeletePrimarySavedPlayerFiles() {
  SaveFiles::DeleteInDataFolder({"GameState.data", "gde.save", "gamedata.save", "players.json", "user_data.json"});
}

}  // namespace Doredazi::Utils
