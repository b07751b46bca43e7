#pragma once
#include "engine/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"

namespace engine {

class Collider;
class Rigidbody;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

// The running engine's physics world: gravity, the layer collision matrix,
// ray casts. The world is made on first use and goes with its engine; it
// steps once per fixed step, after the fixed updates, then delivers the
// contact events of that step.
class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;
  // Colliders closer than this count as touching.
  static constexpr float contactOffset = 0.01f;

  static Vector3 gravity();
  static void setGravity(Vector3 g);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool on);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // The nearest collider along the ray within maxDistance whose layer is in
  // the mask.
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Moves colliders to where their transforms are now (queries do it first).
  static void SyncTransforms();
  // Runs one step of the world by hand, as the frame loop does.
  static void Simulate(float step);
};

}  // namespace engine
