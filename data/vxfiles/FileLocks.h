#pragma once
#include <map>
#include <string>

#include "data/FileType.h"

namespace VxFiles {

// File types locked against saving because their file could not be read:
// the store never writes new data over a file it failed to read. In memory
// only; main thread only.
class FileLocks {
 public:
  // Every type, unlocked.
  FileLocks();

  void LockFile(Constants::FileType file);
  void UnlockFile(Constants::FileType file);
  bool IsFileLocked(Constants::FileType file) const;

  std::map<std::string, bool> lockDict;  // by type name
};

}  // namespace VxFiles
