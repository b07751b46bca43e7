/*
 * Brings the shared shooting components back to their state before a shot, each through its static
 * reference, so a scene that lacks one simply skips it.
 */
#include "game/shooting/ShotReset.h"

#include "engine/Time.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/SlowMotion.h"

void ResetShootingComponents(bool shouldRandomNewPos) {
  if (ShootAI* ball = ShootAI::shareAI.get()) {
    // The second branch feeds the ball its own present X and Z, so the same kick can be taken
    // again.
    if (shouldRandomNewPos)
      ball->reset();
    else
      ball->reset(ball->BallPositionX(), ball->BallPositionZ());
  }
  if (SlowMotion* slow = SlowMotion::share.get()) {
    slow->_slowMotionActive = false;
    // SlowMotion::pause() disables the component, so a reset during a pause has to enable it
    // again.
    slow->setEnabled(true);
  }
  engine::Time::setTimeScale(1);
  if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->reset();
  if (GoalKeeper::share) GoalKeeper::share->reset();
  if (GoalDetermine::Instance) GoalDetermine::Instance->reset();
  if (CameraManager::share) CameraManager::share->reset();
}
