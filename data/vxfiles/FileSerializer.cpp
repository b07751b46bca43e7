/*
 * Holds the store's shared state and its paths. CacheLock and Locks each return one object for the
 * whole process, created on first use, which the loads and saves of the current and the March 2022
 * format share. GetFilePath maps a type to its file, and the deletes work on fixed names in the
 * data folder.
 */
#include "data/vxfiles/FileSerializer.h"

#include "data/FileSerializer.h"
#include "data/SaveFiles.h"
#include "engine/Application.h"

namespace VxFiles {

using Constants::FileType;

std::shared_mutex& FileSerializer::CacheLock() {
  static std::shared_mutex lock;
  return lock;
}

FileLocks& FileSerializer::Locks() {
  static FileLocks locks;
  return locks;
}

std::string FileSerializer::PathPersistentData() { return engine::Application::persistentDataPath() + "/"; }

std::string FileSerializer::GetFilePath(FileType file, bool includePersistentDataPath) {
  std::string prefix = includePersistentDataPath ? PathPersistentData() : std::string();
  switch (file) {
    case FileType::Dummy: return prefix + "testdata";
    case FileType::Minigolf: return prefix + "minigolf.save";
    case FileType::VxAnalytics: return prefix + "vx_analytics.save";
    default: return prefix + Constants::PlayerFileName(file);
  }
}

// A directory at the path counts as no file.
bool FileSerializer::FileExists(const std::string& filePath) { return SaveFiles::IsRegularFile(filePath); }

void FileSerializer::DeleteAllSavedPlayerFiles() {
  // These names are written out and not taken from GetFilePath, so a renamed or added player file
  // needs a change here too.
  SaveFiles::DeleteInDataFolder({"GameState.data", "gamedata.save", "gde.save", "players.json", "user_data.json",
                                 "user_chests.json", "user_deals.json", "user_match_history.json", "user_quests.json",
                                 "user_sales.json", "user_emotedeals.json", "gamedata.save", "gde.save"});
}

void FileSerializer::DeletePrimarySavedPlayerFiles() { Doredazi::Utils::FileSerializer::DeletePrimarySavedPlayerFiles(); }

}  // namespace VxFiles
