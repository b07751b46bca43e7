/*
 * Answers the new-turn event of the shooting components: when GameController reports a versus
 * match that has not ended and the opponent to move, a delayed coroutine is started that finishes
 * in ShootAI's shoot call.
 */
#include "game/AIShotController.h"

#include "game/GameController.h"
#include "game/shooting/ShootAI.h"

engine::Ref<AIShotController> AIShotController::Instance;

void AIShotController::Awake() { Instance = this; }

void AIShotController::Start() {
  Shoot::EventDidPrepareNewTurn.Add(this, &AIShotController::OnNewTurn);
  ResetAI();
}

void AIShotController::OnDestroy() {
  Shoot::EventDidPrepareNewTurn.Remove(this, &AIShotController::OnNewTurn);
  // Awake of a later instance overwrites the reference, so it is cleared only by the instance that
  // still holds it.
  if (Instance.get() == this) Instance.reset();
}

void AIShotController::OnNewTurn() {
  GameController* match = GameController::Instance.get();
  if (!match || match->gameState != GameState::MultiPlayer || match->turnState != TurnState::Opponent ||
      match->endGame)
    return;
  // A turn prepared again before the kick replaces the pending one: one kick per turn.
  StopCoroutine(pendingShot_);
  pendingShot_ = StartCoroutine(AIShootRoutine());
}

engine::Coroutine AIShotController::AIShootRoutine() {
  co_await engine::WaitForSeconds(2.5);
  AIShoot();
}

void AIShotController::AIShoot() {
  // With no ShootAI in the scene the turn passes without a kick.
  if (ShootAI::shareAI) ShootAI::shareAI->shoot(ShootAI::Direction::Both, curveLevel, difficultyShootLevel);
}

void AIShotController::ResetAI() {
  curveLevel = 0;
  difficultyShootLevel = 0;
}
