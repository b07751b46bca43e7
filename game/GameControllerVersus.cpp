// The five-round versus match against the computer shooter. Nothing switches
// the controller into this mode; the rules are kept as they stand.
#include <string>

#include "engine/Log.h"
#include "game/GameController.h"
#include "game/analytics/PlayerStat.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/ShootAI.h"
#include "game/ui/UIController.h"
#include "game/versus/PlayerHUD.h"
#include "game/versus/ProfileController.h"

namespace {
// The product is cut to a whole level: a maximum of 30 with factor 0.55 gives 16.5, so level 16.
void SetLevelFactor(float factor) {
  if (GoalKeeperLevel* levels = GoalKeeperLevel::share.get())
    levels->setLevel(static_cast<int>(static_cast<float>(levels->getMaxLevel()) * factor));
}
}  // namespace

// Runs at the start of each versus turn. Integer halving pairs the shots: shot 1 is round 0, shots
// 2 and 3 are round 1, and shot 10 gives round 5, which ends the match before a shot state is
// chosen.
void GameController::UpdateRound() {
  ++shotNumber;
  engine::Debug::Log("shotNumber: " + std::to_string(shotNumber));
  engine::Debug::Log("shotNumber/2: " + std::to_string(shotNumber / 2));
  roundNumber = shotNumber / 2;
  switch (roundNumber) {
    case 1: SetLevelFactor(0.2f); break;
    case 2:
      // Only requests the wall; GameController's Update raises it and clears the request.
      if (GoalKeeperLevel::share) GoalKeeperLevel::share->wall = true;
      break;
    case 3: SetLevelFactor(0.3f); break;
    case 4: SetLevelFactor(0.55f); break;
    case 5: EndMultiplayerGame(); return;
    default: break;
  }
  SetShotState();
  // endGame was set by OnShootFinished on the previous shot, so a match decided early is closed
  // when the next turn is prepared.
  if (endGame) EndMultiplayerGame();
}

// Works out what the coming shot can decide. OnShootFinished reads the result: GoalWin ends the
// match on a goal, MatchPoint on a miss, and the other two states let it go on.
void GameController::SetShotState() {
  const int p = playerScore, o = opponentScore;
  const bool opponentNext = turnState == TurnState::Opponent;
  engine::Debug::Log("Round Number: " + std::to_string(roundNumber));
  if (roundNumber <= 2) {
    // The first four shots leave the state alone; shot 5, still round 2, goes on to the comparison
    // below.
    if (shotNumber <= 4) return;
  } else if (roundNumber == 4) {
    // In round 4 with the opponent to shoot, a player lead of one means a goal only ties, and
    // level scores mean a goal wins.
    if (p - o == 1 && opponentNext) {
      shotState = ShotState::GoalTie;
      engine::Debug::Log("GoalTie");
      return;
    }
    if (p == o && opponentNext) {
      shotState = ShotState::GoalWin;
      return;
    }
  }
  const int maxDiff = 5 - roundNumber;
  int currentDiff = 0;
  bool lead = false;
  if (p > o) {
    engine::Debug::Log("PlayerInLead");
    lead = true;
    currentDiff = p - o;
  } else if (p == o) {
    shotState = ShotState::Default;
    return;
  } else {
    // When the opponent leads and shoots next, the goal it may score is counted in advance.
    currentDiff = o - p + (opponentNext ? 1 : 0);
    engine::Debug::Log("PlayerNotInLead");
  }
  engine::Debug::Log("maxDiff " + std::to_string(maxDiff));
  engine::Debug::Log("currentDiff " + std::to_string(currentDiff));
  if (currentDiff < maxDiff) {
    shotState = ShotState::Default;
    return;
  }
  // In round 3 maxDiff is 2. At 3 to 1 for the player with the opponent to shoot, lead and
  // opponentNext are both true, giving MatchPoint: a miss ends it. At 1 to 2 with the opponent to
  // shoot, the difference is 1 + 1 = 2 and lead is false, giving GoalWin.
  shotState = lead != opponentNext ? ShotState::GoalWin : ShotState::MatchPoint;
  engine::Debug::Log(shotState == ShotState::GoalWin ? "GoalWin" : "MatchPoint");
}

void GameController::UpdateScoreMultiplayer(bool isGoal) {
  const auto slot = static_cast<size_t>(roundNumber);
  auto& tracker = turnState == TurnState::Opponent ? opponentShotTracker : playerShotTracker;
  if (isGoal) {
    ++(turnState == TurnState::Opponent ? opponentScore : playerScore);
    if (UIController::Instance) UIController::Instance->GoalEffect();
  }
  // The trackers have five slots, for rounds 0 to 4; a round outside them still changes the score
  // but is not recorded.
  if (slot < tracker.size()) tracker[slot] = isGoal ? 1 : 0;
  if (turnState == TurnState::Player)
    if (UIController* ui = UIController::Instance.get(); ui && ui->playerHUD) ui->playerHUD->UpdatePlayerShot(isGoal);
}

void GameController::EndMultiplayerGame() {
  gameOver = true;
  if (ShootAI::shareAI) ShootAI::shareAI->setIsShooting(false);
  Assets::Scripts::PlayerStat stat;
  stat.counter = "game_completion";
  stat.type = "player_" + ShotTrackerToString(playerShotTracker) + "_computer_" + ShotTrackerToString(opponentShotTracker);
  stat.game_mode = "multiplayer";
  stat.score = playerScore;
  ProfileController* profiles = ProfileController::Instance.get();
  PlayerProfile* user = profiles ? profiles->userProfile.get() : nullptr;
  PlayerProfile* opponent = profiles ? profiles->opponentProfile.get() : nullptr;
  // A missing profile is passed over, so the result is still reported without profiles.
  auto award = [](PlayerProfile* p, int32_t trophies) {
    if (p) p->setTrophies(p->Trophies() + trophies);
  };
  if (playerScore > opponentScore) {
    if (user) user->setWinCount(user->WinCount() + 1);
    award(user, 21);
    award(opponent, -10);
    stat.end_state = "success";
    stat.grantBalance = 21;
  } else if (playerScore == opponentScore) {
    award(user, 10);
    award(opponent, 10);
    stat.end_state = "draw";
    stat.grantBalance = 10;
  } else {
    award(user, -10);
    award(opponent, 21);
    stat.end_state = "fail";
    stat.grantBalance = -10;
  }
  // Read after the awards, so the balance sent already includes this match's trophies.
  if (user) stat.currentBalance = user->Trophies();
  stat.SendEvent("Level Complete");
}

std::string GameController::ShotTrackerToString(const std::array<int32_t, 5>& tracker) {
  std::string out;
  for (int32_t v : tracker) out += std::to_string(v) + "_";
  // Removes the separator after the last entry: 1, 0, 1, 0, 0 becomes "1_0_1_0_0".
  if (!out.empty()) out.pop_back();
  return out;
}
