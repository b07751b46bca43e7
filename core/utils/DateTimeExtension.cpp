/*
 * Both methods build the reset instant from the game clock's UTC date plus whole hours.
 */
#include "core/utils/DateTimeExtension.h"

#include "core/VxGameManager.h"

bool DateTimeExtension::HasPassedResetTime(engine::DateTime dateUtc, int resetHour) {
  engine::DateTime resetToday = StandardModule::VxGameManager::GetUtcNow().Date().AddHours(resetHour);
  return dateUtc >= resetToday;
}

engine::DateTime DateTimeExtension::GetNextResetTime(int resetHour) {
  engine::DateTime now = StandardModule::VxGameManager::GetUtcNow();
  // With resetHour 5, 04:59 gives today 05:00 and 05:00 gives tomorrow 05:00.
  engine::DateTime day = now.Hour() < resetHour ? now.Date() : now.Date().AddDays(1);
  return day.AddHours(resetHour);
}
