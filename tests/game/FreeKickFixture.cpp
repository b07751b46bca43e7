#include "FreeKickFixture.h"

#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/GameController.h"
#include "game/ui/UIController.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/ShootAI.h"
#include "game/support/RunAfter.h"

FreeKickTest::FreeKickTest() {
  engine::SceneManager::RegisterScene("Main", [this] {
    world = BuildMainWorld();
    engine::GameObject* match = engine::GameObject::Create("GameController");
    match->AddComponent<UIController>();
    match->AddComponent<GameController>();
  });
  engine::SceneManager::LoadScene("Main");
  // The controller stays for the shooting components to ask, but its match
  // flow (continue and game-over screens) is left out: this fixture drives
  // the turns itself.
  GameController::Instance->setEnabled(false);
  finishToken = GoalDetermine::EventFinishShoot.Add([this](bool goal, Area area) {
    outcomes.push_back({goal, area});
    RunAfter::runAfter(this, [] {
      if (GameController::Instance) GameController::Instance->Reset(true);
    }, 1.5f);
  });
  // The next turn is playable once the ball has been placed.
  Shoot::EventDidPrepareNewTurn.Add([this] {
    ++turnsPrepared;
    if (Shoot::share) Shoot::share->setIsShooting(true);
  });
  Frames(2);
}

FreeKickTest::~FreeKickTest() {
  GoalDetermine::EventFinishShoot.Clear();
  Shoot::EventDidPrepareNewTurn.Clear();
}

std::optional<FreeKickTest::Outcome> FreeKickTest::Kick(const ScriptedPlayer::Kick& kick, float maxSeconds) {
  size_t before = outcomes.size();
  engine::ScriptedInput input;
  ScriptedPlayer player(*Shoot::share, *world.mainCamera);
  for (auto& frame : player.Plan(kick)) input.Queue(frame);
  float waited = 0;
  while (outcomes.size() == before && waited < maxSeconds) {
    Frames(1);
    waited += 1.0f / 60;
  }
  if (outcomes.size() == before) return std::nullopt;
  return outcomes.back();
}

void FreeKickTest::NextTurn() {
  int before = turnsPrepared;
  for (int i = 0; i < 600 && turnsPrepared == before; ++i) Frames(1);
  Frames(2);  // the cameras are placed a frame after the reset
}

void FreeKickTest::PlaceBall(float x, float z) {
  ShootAI::shareAI->reset(x, z);
  if (CameraManager::share) CameraManager::share->reset();
  Frames(2);
}

void FreeKickTest::RemoveKeeper() { world.keeper->SetActive(false); }
