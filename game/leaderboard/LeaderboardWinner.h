#pragma once
#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

// The panel with last month's winning team, filled each time it is shown.
class LeaderboardWinner : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> monthYear;
  engine::Ref<engine::TextGraphic> countryName;
  engine::Ref<engine::TextGraphic> goalCount;
  engine::Ref<engine::Image> countryFlag;

  // The season key of a date: "<month>_<year>", as "7_2026".
  static std::string GetSeasonFromTicks(int64_t ticks);
  // "December 2025" for a local date in January 2026.
  static std::string LastMonthText(engine::DateTime localNow);

  void OnEnable() override;
  void OnCloseButton();
};
