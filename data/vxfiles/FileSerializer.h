#pragma once
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "data/FileType.h"
#include "data/SaveFiles.h"
#include "data/vxfiles/Crypto.h"
#include "data/vxfiles/FileLocks.h"
#include "engine/Log.h"

namespace VxFiles {

// The framework's store of player files, one encrypted file per file type
// in the persistent data folder: paths, the lock shared by this store and
// its earlier formats, the file locks, deletes.
class FileSerializer {
 public:
  // Guards every read and write of the store; not re-entrant, so no
  // operation calls another while it holds it.
  static std::shared_mutex& CacheLock();
  // The one set of file locks.
  static FileLocks& Locks();
  // The persistent data folder followed by "/".
  static std::string PathPersistentData();

  // The type's file name after the folder prefix (or none); for a value
  // outside Save to VxAnalytics the prefix alone.
  static std::string GetFilePath(Constants::FileType file, bool includePersistentDataPath);
  static bool FileExists(const std::string& filePath);

  static void DeleteAllSavedPlayerFiles();
  static void DeletePrimarySavedPlayerFiles();

  // A file of the store decoded under the read side of the lock: `decode`
  // gets its bytes and the type's decrypting transform. Nothing, with a
  // warning, when there is no such file; throws what the settings, the read
  // or `decode` throw.
  template <class Decode>
  static auto ReadEncrypted(Constants::FileType fileType, const std::string& path, Decode decode)
      -> std::optional<decltype(decode(std::string_view(), Crypto::Transform()))> {
    std::string key = Crypto::GetFileKey(fileType);
    std::shared_lock lock(CacheLock());
    if (!FileExists(path)) {
      engine::Debug::LogWarning("Save file does not exist : " + path);
      return std::nullopt;
    }
    return decode(SaveFiles::ReadStoredFile(path), Crypto::GetDecryptor(key));
  }
};

}  // namespace VxFiles
