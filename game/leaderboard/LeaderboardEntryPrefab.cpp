/*
 * Fills one leaderboard row from the shared team table each time the row is enabled. The team is
 * looked up by name, and its flag, rank, shortened goal count and medal are copied into the
 * widgets that are set. Later changes in the table show only after the row is enabled again.
 */
#include "game/leaderboard/LeaderboardEntryPrefab.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "game/MatchServices.h"

namespace {

// A positive number shown with `decimals` places as number formats show a
// single-precision value: taken to 7 significant digits, then rounded half
// away from zero.
std::string Fixed(float value, int decimals) {
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.6e", static_cast<double>(value));  // d.dddddde+XX
  // Drops the point to leave seven plain digits. For 12.345 with one decimal they are 1234500,
  // with two digits before the point, so three are kept and the result is 12.3.
  std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 6);
  int whole = std::atoi(std::strchr(scientific, 'e') + 1) + 1;  // digits before the point
  const size_t keep = static_cast<size_t>(std::max(whole + decimals, 0));
  std::string kept = digits.substr(0, std::min(keep, digits.size()));
  kept.resize(keep, '0');
  // The first dropped digit decides the rounding, and the carry runs left through nines. With
  // 9.999 and two decimals, 999 turns into 000, gains a leading 1 and one more whole digit, and
  // reads 10.00.
  if (keep < digits.size() && digits[keep] >= '5') {
    size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(kept.begin(), '1');
      ++whole;
    } else {
      ++kept[i - 1];
    }
  }
  if (decimals == 0) return kept;
  return kept.substr(0, static_cast<size_t>(whole)) + "." + kept.substr(static_cast<size_t>(whole));
}

}  // namespace

std::string LeaderboardEntryPrefab::GetScoreText(int32_t goals) {
  if (goals <= 999) return std::to_string(goals);
  // Divided in single precision, so 9999 reads 10.00K.
  const float thousands = static_cast<float>(goals) / 1000.0f;
  // The number of decimals follows the goal count before rounding, so 99999 still gets one decimal
  // and reads 100.0K.
  return Fixed(thousands, goals <= 9'999 ? 2 : goals <= 99'999 ? 1 : 0) + "K";
}

void LeaderboardEntryPrefab::OnEnable() {
  const std::string name = wcCountry.empty() ? MatchServices::Get().PlayerTeamName() : wcCountry;
  const TeamFlags::WcCountry* country = TeamFlags::GetWcCountry(name);
  if (!country) {
    engine::Debug::LogError("Cannot find country for " + name);
    return;
  }
  if (flagImage) flagImage->setSprite(country->Flag);
  if (rankText) rankText->setText(std::to_string(country->Rank));
  if (scoreText) scoreText->setText(GetScoreText(country->Goals));
  // The medals are switched only when all three objects are set. A team not ranked yet has rank 0,
  // which turns them all off.
  if (!firstPlaceSymbol || !secondPlaceSymbol || !thirdPlaceSymbol) return;
  firstPlaceSymbol->SetActive(country->Rank == 1);
  secondPlaceSymbol->SetActive(country->Rank == 2);
  thirdPlaceSymbol->SetActive(country->Rank == 3);
}
