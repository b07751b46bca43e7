/*
 * Answers from the current UI and ball whether a kick can start; while either does not exist the
 * answer is no.
 */
#include "app/PlayState.h"

#include "game/shooting/Shoot.h"
#include "game/ui/UIController.h"

namespace app {

bool ReadyToKick() {
  UIController* ui = UIController::Instance.get();
  Shoot* ball = Shoot::share.get();
  return ui && ball && ball->isShooting() && !ball->_isShoot && !ui->IsContinueScreenShown() &&
         !ui->IsGameOverShown() && !(ui->canvasGoalScreen && ui->canvasGoalScreen->activeSelf());
}

}  // namespace app
