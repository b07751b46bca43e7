#include "game/GameController.h"

#include "engine/Time.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/SlowMotion.h"

engine::Ref<GameController> GameController::Instance;

void GameController::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  gameState = GameState::SinglePlayer;
}

void GameController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void GameController::EndFTUE() {
  if (gameState == GameState::SinglePlayer && FTUE) FTUE->SetActive(false);
}

void GameController::Reset(bool shouldRandomNewPos) {
  if (ShootAI* ball = ShootAI::shareAI.get()) {
    if (shouldRandomNewPos)
      ball->reset();
    else
      ball->reset(ball->BallPositionX(), ball->BallPositionZ());
  }
  if (SlowMotion* slow = SlowMotion::share.get()) {
    slow->_slowMotionActive = false;
    slow->setEnabled(true);
  }
  engine::Time::setTimeScale(1);
  if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->reset();
  if (GoalKeeper::share) GoalKeeper::share->reset();
  if (GoalDetermine::Instance) GoalDetermine::Instance->reset();
  if (CameraManager::share) CameraManager::share->reset();
}
