#pragma once
#include <shared_mutex>
#include <string>

#include "data/FileType.h"
#include "data/vxfiles/FileLocks.h"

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
};

}  // namespace VxFiles
