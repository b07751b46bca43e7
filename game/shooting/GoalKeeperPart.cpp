/*
 * Looks up the GoalKeeper above the collider and hands it the contact.
 */
#include "game/shooting/GoalKeeperPart.h"

#include "game/shooting/GoalKeeper.h"

void GoalKeeperPart::OnCollisionEnter(const engine::Collision& collision) {
  GoalKeeper* keeper = GetComponentInParent<GoalKeeper>();
  // A keeper on this same object gets the engine's callback itself, so forwarding would handle one
  // contact twice.
  if (keeper && keeper->gameObject() != gameObject()) keeper->OnCollisionEnter(collision);
}
