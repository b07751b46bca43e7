#include "data/FileSerializer.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <shared_mutex>
#include <stdexcept>

#include "data/CaughtError.h"
#include "data/UserDataInfoStream.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/DiskSpace.h"
#include "platform/cipher/CipherSettings.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace Doredazi::Utils {
namespace {

namespace fs = std::filesystem;
using Constants::FileType;

// A record file is a few hundred bytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxRecordFileBytes = 1 << 20;
constexpr int64_t kBytesPerMegabyte = 1'048'576;

std::shared_mutex& CacheLock() {
  static std::shared_mutex lock;
  return lock;
}

std::string PersistentDataPrefix() { return engine::Application::persistentDataPath() + "/"; }

const char* FileName(FileType file) {
  switch (file) {
    case FileType::Save: return "gde.save";
    case FileType::Inventory: return "players.json";
    case FileType::Chests: return "user_chests.json";
    case FileType::Deals: return "user_deals.json";
    case FileType::History: return "user_match_history.json";
    case FileType::Quests: return "user_quests.json";
    case FileType::Sales:
    case FileType::LimitedSales: return "user_sales.json";
    case FileType::EmoteDeals: return "user_emotedeals.json";
    default: return "";
  }
}

const char* FileTypeName(FileType file) {
  static const char* names[] = {"Save",       "Inventory",    "Chests", "Deals",    "History",  "Quests",
                                "Sales",      "EmoteDeals",   "LimitedSales", "Dummy", "Minigolf", "VxAnalytics"};
  auto i = static_cast<size_t>(file);
  return i < std::size(names) ? names[i] : "Unknown";
}

const char* KeyName(FileType file) {
  switch (file) {
    case FileType::Inventory: return "inventoryKey";
    case FileType::Chests: return "chestKey";
    case FileType::Deals: return "dealKey";
    case FileType::Quests: return "questKey";
    default: return "hahaKey";
  }
}

SaveCipher CipherFor(const std::string& key) { return SaveCipher(key, CipherSettings::Shipped().iv); }

std::string ReadWholeFile(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) throw std::runtime_error("cannot read " + path + ": " + ec.message());
  if (size > kMaxRecordFileBytes) throw std::runtime_error(path + " is too large for a record file");
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw std::runtime_error("cannot read " + path);
  return bytes;
}

void WriteOrThrow(const std::string& path, const std::string& bytes) {
  std::string error;
  if (!engine::WriteFileAtomically(path, bytes, &error)) throw std::runtime_error(error);
}

// UTF-8 without control characters other than tabs and line breaks:
// ciphertext practically never is.
bool IsPlainText(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    auto c = static_cast<unsigned char>(bytes[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    if (length == 1 && c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
    i += length;
  }
  return true;
}

void SetAside(const std::string& path) {
  std::string aside = engine::KeepAside(path);
  if (aside.empty())
    engine::Debug::LogError("Could not set the unreadable file " + path + " aside");
  else
    engine::Debug::LogWarning("Unreadable file " + path + " kept as " + aside);
}

}  // namespace

UserDataInfo FileSerializer::ReadRecordFile(const std::string& path, const std::string& key) {
  return DeserializeUserDataInfo(CipherFor(key).Decrypt(ReadWholeFile(path)));
}

UserDataInfo FileSerializer::ReadPlainRecordFile(const std::string& path) {
  return DeserializeUserDataInfo(ReadWholeFile(path));
}

std::optional<UserDataInfo> FileSerializer::Load() {
  try {
    std::string legacy = GetUnEncryptedFilePath();
    if (FileExists(legacy))
      if (auto migrated = MigrateLegacy(legacy)) return migrated;
    return LoadCurrent();
  } catch (const std::exception& e) {  // no settings, no key
    engine::Debug::LogError(std::string("Load Failed : ") + e.what());
    ReportCaughtError(std::string("[CAUGHT] Load user data failed : ") + e.what());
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
  Save(record);
  try {
    std::shared_lock lock(CacheLock());
    if (ReadRecordFile(GetSaveFilePath(true), GetFileKey(FileType::Save)) != record)
      throw std::runtime_error("the new record file holds another record");
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Kept gamedata.save, its record is not safely stored yet : ") + e.what());
    return record;
  }
  std::error_code ec;
  fs::remove(legacyPath, ec);
  return record;
}

std::optional<UserDataInfo> FileSerializer::LoadCurrent() {
  std::string path = GetSaveFilePath(true), temp = path + "temp", key = GetFileKey(FileType::Save);
  auto tryRead = [&](const std::string& file) -> std::optional<UserDataInfo> {
    try {
      return ReadRecordFile(file, key);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("Load Failed : ") + e.what());
      ReportCaughtError(std::string("[CAUGHT] Load user data failed : ") + e.what());
      return std::nullopt;
    }
  };
  std::optional<UserDataInfo> fromTemp;
  bool tempUnreadable = false;
  {
    std::shared_lock lock(CacheLock());
    if (!FileExists(path)) {
      engine::Debug::LogError("Save file does not exist : " + path);
      return std::nullopt;
    }
    if (auto record = tryRead(path)) return record;
    // The temporary file holds the last write; it may still be whole.
    if (FileExists(temp)) {
      fromTemp = tryRead(temp);
      tempUnreadable = !fromTemp;
    }
  }
  std::unique_lock lock(CacheLock());
  SetAside(path);
  if (tempUnreadable) SetAside(temp);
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
  std::string temp = saveFilePath + "temp";
  try {
    std::string bytes = CipherFor(key).Encrypt(stream);
    WriteOrThrow(temp, bytes);
    if (!FileExists(temp)) {
      engine::Debug::LogError("temp file doesn't exist" + temp);
      ReportCaughtError("Save temp file doesn't exist" + temp);
      return;
    }
    std::string folder = fs::path(saveFilePath).parent_path().string();
    int64_t freeBytes = DiskSpace::FreeMegabytes(folder.empty() ? "." : folder) * kBytesPerMegabyte;
    auto length = static_cast<int64_t>(fs::file_size(temp));
    if (length >= 1 && length < freeBytes) {
      std::string copy = ReadWholeFile(temp);
      if (copy != bytes) throw std::runtime_error("temporary file " + temp + " does not hold what was written");
      WriteOrThrow(saveFilePath, copy);
    } else if (length >= freeBytes) {
      ReportCaughtError("[ERROR] Save to " + saveFilePath + " failed : Not enough disk space");
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Save Failed : ") + e.what());
    ReportCaughtError("[CAUGHT] Save to " + saveFilePath + " failed : " + e.what());
  }
}

std::string FileSerializer::ReadTextFile(const std::string& path, const std::string& key) {
  return std::get<std::string>(nrbf::Read(CipherFor(key).Decrypt(ReadWholeFile(path)), {{}, true}));
}

bool FileSerializer::ReadsAsText(const std::string& path, const std::string& key) {
  try {
    ReadTextFile(path, key);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Earlier-format files had the same names and held plain text, so a file
// is taken as one only when it is text and does not read as a current
// encrypted file. Encrypting it in place replaces it atomically; nothing is
// deleted first, and it stays plain while the encrypted copy is not safe.
std::string FileSerializer::Load(FileType file, bool& success) {
  success = false;
  std::string path = GetFilePath(file, true), old = GetOldFilePath(file, true);
  std::string name = FileTypeName(file);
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
      std::string bytes = ReadWholeFile(old);
      std::shared_lock lock(CacheLock());
      if (IsPlainText(bytes) && !ReadsAsText(old, key)) oldText = std::move(bytes);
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
        success = true;
        return *oldText;
      }
    }
    std::error_code ec;
    if (old != path) fs::remove(old, ec);
    success = true;
    return *oldText;
  }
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

std::string FileSerializer::GetFilePath(FileType file, bool includePersistentDataPath) {
  return (includePersistentDataPath ? PersistentDataPrefix() : std::string()) + FileName(file);
}

std::string FileSerializer::GetOldFilePath(FileType file, bool includePersistentDataPath) {
  return GetFilePath(file, includePersistentDataPath);
}

std::string FileSerializer::GetFileKey(FileType file) { return CipherSettings::Shipped().Key(KeyName(file)); }

std::string FileSerializer::GetSaveFilePath(bool includePersistent) {
  return (includePersistent ? engine::Application::persistentDataPath() : std::string()) + "/gde.save";
}

std::string FileSerializer::GetRemoteSaveFilePath(bool includePersistent) { return GetSaveFilePath(includePersistent); }

std::string FileSerializer::GetUnEncryptedFilePath() { return engine::Application::persistentDataPath() + "/gamedata.save"; }

std::string FileSerializer::GetLegacyGamePath() {
  return (fs::path(engine::Application::persistentDataPath()) / "GameState.data").string();
}

bool FileSerializer::FileExists(const std::string& filePath) {
  std::error_code ec;
  return fs::is_regular_file(filePath, ec);
}

std::string FileSerializer::GetStringSha256Hash(std::string_view text) {
  if (text.empty()) return "";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xF]);
  }
  return out;
}

void FileSerializer::DeleteInDataFolder(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::error_code ec;
    fs::remove(fs::path(engine::Application::persistentDataPath()) / name, ec);
  }
}

void FileSerializer::DeleteAllSavedPlayerFiles() {
  DeleteInDataFolder({"GameState.data", "gde.save", "gamedata.save", "players.json", "user_data.json",
                      "user_chests.json", "user_deals.json", "user_match_history.json", "user_quests.json",
                      "user_sales.json", "user_emotedeals.json"});
}

void FileSerializer::DeletePrimarySavedPlayerFiles() {
  DeleteInDataFolder({"GameState.data", "gde.save", "gamedata.save", "players.json", "user_data.json"});
}

}  // namespace Doredazi::Utils
