/*
 * A static front for the physics world: calls fetch the current engine's world, which is made on
 * first use, and pass the work on. State such as gravity and the layer rules lives in that world,
 * not here. A ray cast settles whether triggers count before it goes to the world's own ray test.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::PhysicsWorld;

// Looked up when called, from the collider's own object, so a kept hit can answer differently
// later.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::setGravity(Vector3 g) { PhysicsWorld::Get().setGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool on) { PhysicsWorld::Get().queriesHitTriggers = on; }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld& w = PhysicsWorld::Get();
  // UseGlobal takes the world-wide flag; of the other two only Collide lets triggers in.
  bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? w.queriesHitTriggers
                                                                     : triggers == QueryTriggerInteraction::Collide;
  return w.Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
void Physics::Simulate(float step) { PhysicsWorld::Get().Step(step); }

}  // namespace engine
