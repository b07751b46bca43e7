/*
 * Keeps a flag for each file type under the type's name; failed loads set it and saves test it.
 */
#include "data/vxfiles/FileLocks.h"

namespace VxFiles {

FileLocks::FileLocks() {
  // The bound is inclusive. A type numbered above VxAnalytics would have no entry, which
  // IsFileLocked reads as unlocked.
  for (int i = 0; i <= static_cast<int>(Constants::FileType::VxAnalytics); ++i)
    lockDict[Constants::FileTypeName(static_cast<Constants::FileType>(i))] = false;
}

void FileLocks::LockFile(Constants::FileType file) { lockDict[Constants::FileTypeName(file)] = true; }

void FileLocks::UnlockFile(Constants::FileType file) { lockDict[Constants::FileTypeName(file)] = false; }

bool FileLocks::IsFileLocked(Constants::FileType file) const {
  auto it = lockDict.find(Constants::FileTypeName(file));
  return it != lockDict.end() && it->second;
}

}  // namespace VxFiles
