#include "game/shooting/GoalKeeper.h"

engine::Ref<GoalKeeper> GoalKeeper::share;
engine::Event<> GoalKeeper::EventBallHitGK;

void GoalKeeper::Awake() { share = this; }

void GoalKeeper::OnDestroy() {
  if (share.get() == this) share.reset();
}

void GoalKeeper::reset() {
  _isTouchedTheBall = 1;
  _isJumped = true;
}
