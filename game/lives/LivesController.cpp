#include "game/lives/LivesController.h"

#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/ui/UIController.h"

using engine::PlayerPrefs;

engine::Ref<LivesController> LivesController::Instance;

void LivesController::Awake() { Instance = this; }

void LivesController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void LivesController::Start() {
  if (PlayerPrefs::GetInt("firstLaunch") == 0 && NumLives() <= 2) {
    setNumLives(1);
    PlayerPrefs::SetInt("firstLaunch", 1);
  }
  engine::Debug::Log("set numLives to = " + std::to_string(NumLives()));
}

int LivesController::NumLives() const { return PlayerPrefs::GetInt("numLives"); }

void LivesController::setNumLives(int lives) {
  PlayerPrefs::SetInt("numLives", lives);
  if (UIController::Instance) UIController::Instance->UpdateNumLivesText();
}

void LivesController::GiveLives(int lives) {
  setNumLives(NumLives() + lives);
  engine::Debug::Log("LifeController: GiveLives = " + std::to_string(NumLives()));
  EndCountdown();
}

void LivesController::EndCountdown() {
  if (timerText) timerText->setText("Full");
  PlayerPrefs::SetInt("countdownStarted", 0);
  CancelInvoke();
}

void LivesController::ContinueGameLives() {
  if (UIController::Instance) UIController::Instance->StartGame(false, true);
}
