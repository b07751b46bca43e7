/*
 * Measures in each physics step the unsigned x distance from this object to its two points, for
 * the dive calculation to read; an unset point leaves its distance unchanged.
 */
#include "game/shooting/GoalKeeperClone.h"

#include <cmath>

engine::Ref<GoalKeeperClone> GoalKeeperClone::share;

void GoalKeeperClone::Awake() {
  share = this;
  cacheTrans = transform();
}

void GoalKeeperClone::OnDestroy() {
  if (share.get() == this) share.reset();
}

void GoalKeeperClone::FixedUpdate() {
  float x = cacheTrans->position().x;
  if (_pointLeft) nearDistanceLeft = std::fabs(_pointLeft->position().x - x);
  if (_pointRight) nearDistanceRight = std::fabs(_pointRight->position().x - x);
}
