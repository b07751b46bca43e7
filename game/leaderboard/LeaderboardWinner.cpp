/*
 * Fills the winner panel, whenever it is enabled, with last month's name and the team ranked first
 * for that month.
 */
#include "game/leaderboard/LeaderboardWinner.h"

#include "engine/GameObject.h"
#include "game/TeamFlags.h"

std::string LeaderboardWinner::GetSeasonFromTicks(int64_t ticks) {
  const engine::DateTime date(ticks);
  return std::to_string(date.Month()) + "_" + std::to_string(date.Year());
}

std::string LeaderboardWinner::LastMonthText(engine::DateTime localNow) {
  static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  // Stepping back from January also takes the year back; Month() counts from 1, hence the index
  // less one.
  engine::DateTime last = localNow.AddMonths(-1);
  return std::string(months[last.Month() - 1]) + " " + std::to_string(last.Year());
}

void LeaderboardWinner::OnEnable() {
  if (monthYear) monthYear->setText(LastMonthText(engine::DateTime::Now()));
  for (const auto& team : TeamFlags::countries()) {
    // The first team with rank 1 is taken, even on a tie; with none, flag, name and goals keep
    // what they showed.
    if (team.LastMonthRank != 1) continue;
    if (countryFlag) countryFlag->setSprite(team.Flag);
    if (countryName) countryName->setText(team.Name);
    if (goalCount) goalCount->setText(std::to_string(team.LastMonthGoals));
    return;
  }
}

void LeaderboardWinner::OnCloseButton() { gameObject()->SetActive(false); }
