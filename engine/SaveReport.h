#pragma once
#include <string>

// A player loses progress when the data folder cannot be written, so that is
// told on standard error in every build, not only in the log: the folder at
// start-up, and each file whose save fails (once, until it is saved again).
// Headless runs exit with a failure status when any save failed.
namespace engine::SaveReport {

// Writes and removes a small file in the data folder (made when missing);
// false, told and counted when that fails.
bool CheckDataFolder();

void Failed(const std::string& path, const std::string& error);
void Succeeded(const std::string& path);
// Failed saves and folder checks since the start (or Reset).
int FailureCount();
void Reset();

}  // namespace engine::SaveReport
