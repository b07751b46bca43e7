/*
 * Reports a ball's hit on this post to the goal decision and sets the keeper's touch value back to
 * 0.
 */
#include "game/shooting/Pole.h"

#include "engine/physics/Collision.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"

void Pole::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.tag != "Ball") return;
  // Without contact points the post's own position stands in.
  engine::Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point : transform()->position();
  if (GoalDetermine::Instance) GoalDetermine::Instance->hitPole(_myPole, point);
  if (GoalKeeper::share) GoalKeeper::share->_isTouchedTheBall = 0;
}
