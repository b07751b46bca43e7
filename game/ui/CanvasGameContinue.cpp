#include "game/ui/CanvasGameContinue.h"

#include <string>

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "game/lives/LivesController.h"
#include "game/shooting/Shoot.h"
#include "game/ui/UIController.h"

namespace {
bool TappedThisFrame() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}
}  // namespace

void CanvasGameContinue::OnEnable() {
  if (!UIController::Instance) return;
  countdownTime = 3;
  gameOverStarted_ = false;
  if (continuePanel) continuePanel->SetActive(true);
}

// One outcome per frame: a tap counts only while the countdown runs, and
// once game over is on its way the run can no longer be continued.
void CanvasGameContinue::Update() {
  if (Shoot::share) Shoot::share->setIsShooting(false);
  if (gameOverStarted_) return;
  if (countdownTime <= 0) {
    gameOverStarted_ = true;
    if (UIController::Instance) UIController::Instance->SetUpCanvasGameOver(0);
    return;
  }
  if (TappedThisFrame()) {
    if (LivesController::Instance) LivesController::Instance->ContinueGameLives();
    return;
  }
  countdownTime -= engine::Time::deltaTime();
  if (countdownText) countdownText->setText(std::to_string(static_cast<int>(countdownTime > 0 ? countdownTime : 0)));
}
