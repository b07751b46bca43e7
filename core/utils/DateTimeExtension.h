#pragma once
#include "engine/DateTime.h"

// Daily reset-hour rules on the game clock.
class DateTimeExtension {
 public:
  // At or after today's reset instant (the clock's date at 00:00 plus resetHour hours).
  static bool HasPassedResetTime(engine::DateTime dateUtc, int resetHour);
  // Today's reset instant while the clock's hour is below resetHour, else tomorrow's.
  static engine::DateTime GetNextResetTime(int resetHour);
};
