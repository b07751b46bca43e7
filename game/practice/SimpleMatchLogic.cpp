/*
 * Runs the match as a loop: a turn is set up, someone kicks, and the finish event counts the kick
 * and queues the next turn. The kick count alone decides whose turn it is, even for the player and
 * odd for the computer. Restart and destruction both drop the queued tasks, so nothing of an
 * earlier match runs on.
 */
#include "game/practice/SimpleMatchLogic.h"

#include <algorithm>

#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/ShotReset.h"
#include "game/shooting/SwitchCamera.h"
#include "game/shooting/Wall.h"
#include "game/support/RunAfter.h"

namespace {
constexpr float kComputerKickDelay = 2, kNextTurnDelay = 2;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->setText(value);
}
}  // namespace

void SimpleMatchLogic::Start() {
  _curveLevel = _curveLevels[0];
  _difficultyShootLevel = _difficultyShootLevels[0];
  GoalDetermine::EventFinishShoot.Add(this, &SimpleMatchLogic::OnShootFinished);
  if (GoalKeeperLevel::share) GoalKeeperLevel::share->setLevel(0);
  OnChange_ShootAILevel(0);
  Restart();
}

void SimpleMatchLogic::OnDestroy() {
  GoalDetermine::EventFinishShoot.Remove(this, &SimpleMatchLogic::OnShootFinished);
  RunAfter::removeTasks(this);
}

void SimpleMatchLogic::OnChange_ShootAILevel(float value) {
  // The clamp keeps n inside the four-entry tables. A slider at 0.5 gives 1.5, cut to 1, which
  // picks 0.4; index 3 is reached only at exactly 1.
  const auto n = static_cast<size_t>(std::clamp(value, 0.0f, 1.0f) * 3);
  SetText(shootLevelText, std::to_string(n));
  _curveLevel = _curveLevels[n];
  _difficultyShootLevel = _difficultyShootLevels[n];
}

void SimpleMatchLogic::Restart() {
  // A kick or next turn still queued from the old match would otherwise fire into the new one.
  RunAfter::removeTasks(this);
  _count = _countGoalMe = _countGoalAI = 0;
  if (resultPanel) resultPanel->SetActive(false);
  BeginTurn();
}

// The player kicks at the computer's keeper, or the computer at the
// player's keeper, seen from behind the goal.
void SimpleMatchLogic::BeginTurn() {
  if (Wall::share) {
    Wall::share->setIsWall(false);
    Wall::share->SetActiveWall(false);
  }
  ResetShootingComponents(true);
  const bool computer = IsComputerTurn();
  if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->setIsAIControl(!computer);
  if (SwitchCamera::share) SwitchCamera::share->setIsFront(!computer);
  if (ShootAI* ball = ShootAI::shareAI.get()) {
    ball->willBeShootByUser = !computer;
    ball->setIsShooting(true);
  }
  ShowTexts();
  if (computer) RunAfter::runAfter(this, [this] { ComputerKick(); }, kComputerKickDelay);
}

void SimpleMatchLogic::ComputerKick() {
  if (ShootAI* ball = ShootAI::shareAI.get())
    ball->shoot(ShootAI::Direction::Both, _curveLevel, _difficultyShootLevel);
}

void SimpleMatchLogic::OnShootFinished(bool isGoal, Area) {
  // With maxTurn 5 the count stops at 10; a later finish event must neither score nor queue
  // another turn.
  if (_count >= 2 * maxTurn) return;  // the match is over
  // The scorer is picked before the count goes up, because the increment flips IsComputerTurn.
  if (isGoal) ++(IsComputerTurn() ? _countGoalAI : _countGoalMe);
  ++_count;
  ShowTexts();
  if (_count >= 2 * maxTurn) {
    SetText(resultText, _countGoalMe > _countGoalAI ? "You Won" : (_countGoalMe < _countGoalAI ? "You Lose" : "Duel"));
    if (resultPanel) resultPanel->SetActive(true);
    if (ShootAI* ball = ShootAI::shareAI.get()) ball->setIsShooting(false);
    return;
  }
  RunAfter::runAfter(this, [this] { BeginTurn(); }, kNextTurnDelay);
}

void SimpleMatchLogic::ShowTexts() {
  SetText(scoreMeText, std::to_string(_countGoalMe));
  SetText(scoreAIText, std::to_string(_countGoalAI));
  // Two kicks make a round: counts 0 and 1 show "1/5", 2 shows "2/5". At 10 the minimum holds the
  // text at "5/5" instead of "6/5".
  SetText(turnText, std::to_string(std::min(_count / 2 + 1, maxTurn)) + "/" + std::to_string(maxTurn));
}
