#pragma once
// The running engine's Bullet world; internal to engine/physics.
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"

namespace engine::detail {

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's world, made and hooked into its fixed step on
  // first use; it goes with the engine.
  static PhysicsWorld& Get();

  // The object's bodies are rebuilt from its components before the next
  // step or query.
  void MarkDirty(GameObject* go);
  void Flush();
  void SyncTransforms();
  void Step(float dt);

  // Puts the body where its transform is now, keeping its velocity.
  void Teleport(PhysicsBody& b);

  Vector3 gravity() const { return gravity_; }
  void setGravity(Vector3 g);
  bool queriesHitTriggers = true;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;

  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
               bool hitTriggers);

  // Whether Bullet should consider the pair at all.
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  struct Touch {
    Ref<Collider> a, b;  // a has the smaller id
    bool trigger = false;
    std::string tagA, tagB;
    std::vector<ContactPoint> contactsOfA;  // seen from a; b's are the mirror
    int substep = 0;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;

  void Rebuild(uint64_t id, GameObject* go);
  void RemoveBodies(uint64_t id);
  void AddBody(std::unique_ptr<PhysicsBody> pb, const std::vector<Collider*>& colliders, GameObject* go,
               Vector3 scale);
  void SyncBody(PhysicsBody& b);
  int SubstepsFor(float dt) const;
  void PlaceKinematics(float fraction);
  void CollectContacts(int substep);
  void WriteBack();
  void DeliverEvents();
  static Collision SeenBy(const Touch& t, bool fromA);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::map<uint64_t, std::vector<std::unique_ptr<PhysicsBody>>> bodies_;  // by object id, for a stable order
  std::vector<PhysicsBody*> all_;
  std::map<uint64_t, Ref<GameObject>> dirty_;
  std::map<PairKey, Touch> touching_, previous_;
  Vector3 gravity_{0, -9.81f, 0};
  uint32_t ignore_[32] = {};
};

}  // namespace engine::detail
