#include "game/shooting/ShootAI.h"

#include "game/shooting/GoalKeeperHorizontalFly.h"

engine::Ref<ShootAI> ShootAI::shareAI;
engine::Event<float> ShootAI::EventChangeCurveRange;

void ShootAI::Awake() {
  Shoot::Awake();
  shareAI = this;
  _shootDirection = Direction::Both;
}

void ShootAI::OnDestroy() {
  Shoot::OnDestroy();
  if (shareAI.get() == this) shareAI.reset();
}

void ShootAI::reset() {
  Shoot::reset();
  _isShootByAI = false;
}

void ShootAI::reset(float x, float z) {
  Shoot::reset(x, z);
  _isShootByAI = false;
}

void ShootAI::Update() {
  auto* fly = GoalKeeperHorizontalFly::share.get();
  if (fly && fly->IsAIControl() && willBeShootByUser) UpdatePlayerInput();
}
