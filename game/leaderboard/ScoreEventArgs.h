#pragma once
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "game/leaderboard/UserScore.h"

// Event arguments of a score board: the best scores of a period, and one
// player's score with a message. Nothing in the game raises them.
struct TopScoreArgs {
  engine::DateTime StartDate;
  engine::DateTime EndDate;
  std::vector<UserScore> TopScores;
};

struct UserScoreArgs {
  UserScore Score;
  std::string Message;
};
