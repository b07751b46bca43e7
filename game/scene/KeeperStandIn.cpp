/*
 * Puts up one kinematic capsule as the keeper, half a unit in front of the goal plane, so that
 * collisions cannot push it.
 */
#include "game/scene/KeeperStandIn.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitive.h"
#include "game/scene/SceneParts.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"

engine::Ref<engine::GameObject> BuildKeeperStandIn(const KeeperStandInRefs&) {
  // The centre height equals the vertical half-length, 0.95, which puts the feet at y = 0.
  engine::GameObject* k = sceneparts::Block(engine::PrimitiveType::Capsule, "GoalKeeper", nullptr, {0, 0.95f, -0.5f},
                                            {0.5f, 0.95f, 0.5f}, sceneparts::MakeMaterial({0.1f, 0.6f, 0.9f}));
  k->setTag("Player");
  k->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
  k->AddComponent<GoalKeeper>();
  k->AddComponent<GoalKeeperHorizontalFly>();
  return k;
}
