/*
 * Holds one copy of the settings, read from the asset on first use and changed only in memory
 * here, so a chosen day lasts until Reload drops the copy.
 */
#include "engagement/daily/GameSettings.h"

#include <memory>

#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace Standardmodules::VxDailyChallenge {
namespace {

std::unique_ptr<GameSettings>& Slot() {
  static std::unique_ptr<GameSettings> settings;
  return settings;
}

GameSettings Read() {
  auto asset = engine::Resources::Load<engine::TextAsset>("GameSettings");
  if (!asset) {
    engine::Debug::LogError("Asset can't found");
    return {};
  }
  try {
    return jsonmap::DeserializeObject<GameSettings>(asset->text, {});
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("Asset can't found: ") + e.what());
    return {};
  }
}

}  // namespace

GameSettings& GameSettings::Instance() {
  if (!Slot()) Slot() = std::make_unique<GameSettings>(Read());
  return *Slot();
}

// References from Instance() dangle after this; the next call reads the asset afresh.
void GameSettings::Reload() { Slot().reset(); }

// The date is stored unchecked; completing a challenge tests the day and month ranges before using
// them.
void GameSettings::SetGameDay(int day, int month, int year) {
  calendarGameDay = day;
  calendarGameMonth = month;
  calendarGameYear = year;
}

}  // namespace Standardmodules::VxDailyChallenge
