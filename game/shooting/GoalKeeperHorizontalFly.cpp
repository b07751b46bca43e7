#include "game/shooting/GoalKeeperHorizontalFly.h"

engine::Ref<GoalKeeperHorizontalFly> GoalKeeperHorizontalFly::share;

void GoalKeeperHorizontalFly::Awake() { share = this; }

void GoalKeeperHorizontalFly::OnDestroy() {
  if (share.get() == this) share.reset();
}
