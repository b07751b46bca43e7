/*
 * Hands the game clock's time, moved back one month, to the injected functions.
 */
#include "core/utils/DebugConsoleOptions.h"

#include "core/VxGameManager.h"

DebugConsoleOptions::DebugConsoleOptions(std::function<void(int64_t)> setLastSeasonTime,
                                         std::function<void()> saveUserData)
    : setLastSeasonTime_(std::move(setLastSeasonTime)), saveUserData_(std::move(saveUserData)) {}

void DebugConsoleOptions::SetLastOpenTimeToLastMonth() {
  // The time is set before the save runs, so the save can include it.
  setLastSeasonTime_(StandardModule::VxGameManager::GetUtcNow().AddMonths(-1).ticks);
  saveUserData_();
}
