/*
 * Puts the store's static state back to its starting point around each test and lends tests the
 * cipher with a type's own key, so that file contents can be prepared or checked without the load
 * and save paths.
 */
#pragma once
#include <filesystem>
#include <string>

#include "testkit/FileBytes.h"
#include "data/FileType.h"
#include "data/vxfiles/Crypto.h"
#include "data/vxfiles/FileSave.h"
#include "data/vxfiles/FileSerializer.h"
#include "platform/DiskSpace.h"
#include "testkit/EngineFixture.h"

// The framework's store in a fresh data folder: no locks, an empty queue,
// the real free-space answer.
class StoreTest : public testkit::EngineTest {
 protected:
  StoreTest() { Reset(); }
  ~StoreTest() override { Reset(); }

  // Called on both construction and destruction, since a lock, queued save or disk answer left
  // behind would reach the next test.
  static void Reset() {
    VxFiles::FileSerializer::Locks() = VxFiles::FileLocks();
    VxFiles::FileSave::SaveQueue().clear();
    DiskSpace::SetAnswer(nullptr);
  }

  static std::string Encrypt(Constants::FileType type, const std::string& plain) {
    return VxFiles::Crypto::GetEncryptor(VxFiles::Crypto::GetFileKey(type))(plain);
  }
  static std::string Decrypt(Constants::FileType type, const std::string& sealed) {
    return VxFiles::Crypto::GetDecryptor(VxFiles::Crypto::GetFileKey(type))(sealed);
  }
  static bool Locked(Constants::FileType type) { return VxFiles::FileSerializer::Locks().IsFileLocked(type); }

  std::filesystem::path deals = dataDir / "user_deals.json";
};
