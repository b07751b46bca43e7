/*
 * Answers each new-turn event with a delayed kick by the computer, while a one-off coroutine hands
 * out the keeper's control and the view. The kick is queued under this object, so destroying the
 * component drops it along with the event handler.
 */
#include "game/practice/DemoShooting.h"

#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/SwitchCamera.h"
#include "game/support/RunAfter.h"

void DemoShooting::Awake() { Shoot::EventDidPrepareNewTurn.Add(this, &DemoShooting::OnNewTurn); }

void DemoShooting::OnDestroy() {
  Shoot::EventDidPrepareNewTurn.Remove(this, &DemoShooting::OnNewTurn);
  RunAfter::removeTasks(this);
}

void DemoShooting::Start() { StartCoroutine(SetUpAtEndOfFrame()); }

engine::Coroutine DemoShooting::SetUpAtEndOfFrame() {
  // Lets the Start calls of the same frame finish first, since they could otherwise overwrite
  // these settings.
  co_await engine::WaitForEndOfFrame();
  const bool computer = KeeperIsComputer();
  if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->setIsAIControl(computer);
  if (SwitchCamera::share) SwitchCamera::share->setIsFront(computer);
  if (ShootAI* ball = ShootAI::shareAI.get()) ball->willBeShootByUser = false;
}

void DemoShooting::OnNewTurn() {
  if (!autoShoot) return;
  RunAfter::runAfter(
      this,
      [] {
        // Looked up when the task fires, because the ball may be gone after the delay.
        if (ShootAI* ball = ShootAI::shareAI.get()) {
          ball->setIsShooting(true);
          ball->shoot();
        }
      },
      shootAfter);
}
