/*
 * Keeps a Bullet world in step with the engine's objects: a change marks an object dirty, and its
 * bodies are thrown away and built anew before the next step or ray cast. A step takes in the
 * transforms, damps velocities, runs one or more substeps while gathering contacts, writes poses
 * back and then calls the event handlers. bodies_ owns the bodies by object id and all_ lists the
 * same ones as raw pointers, so both must change together. Each body remembers the pose last
 * exchanged, which is how a scripted move is told from the world's own.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EngineImpl.h"
#include "engine/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PlaneCollider.h"

namespace engine::detail {
namespace {

// Bounds the cost of a step: a body that would need 40 substeps still gets 16.
constexpr int kMaxSubsteps = 16;
// Fast bodies move at most this share of their thinnest half size per
// substep, so no contact is found deeper than the shape can push back.
constexpr float kSweepShare = 0.5f;
// A scripted jump of a kinematic body beyond this is a teleport, not a push.
constexpr float kTeleportDistance = 1.0f;
constexpr float kRayCap = 1e4f;  // float precision of longer rays is too poor

// Asks the pair rules again in the narrow phase, on top of Bullet's own test, for pairs the broad
// phase has already let through.
class Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* c, const PhysicsWorld& w) : btCollisionDispatcher(c), world_(w) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return btCollisionDispatcher::needsCollision(a, b) && world_.PairAllowed(a, b);
  }

 private:
  const PhysicsWorld& world_;
};

// Once set, this replaces Bullet's group and mask test for pairs, so the AllFilter values given to
// addRigidBody decide nothing there.
class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(const PhysicsWorld& w) : world_(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world_.PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  PhysicsBody *pa = PhysicsBody::Of(a), *pb = PhysicsBody::Of(b);
  if (!pa || !pb) return a->getFriction() * b->getFriction();
  return PhysicMaterial::Combine(pa->material.dynamicFriction, pa->material.frictionCombine,
                                 pb->material.dynamicFriction, pb->material.frictionCombine);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  PhysicsBody *pa = PhysicsBody::Of(a), *pb = PhysicsBody::Of(b);
  if (!pa || !pb) return a->getRestitution() * b->getRestitution();
  return PhysicMaterial::Combine(pa->material.bounciness, pa->material.bounceCombine, pb->material.bounciness,
                                 pb->material.bounceCombine);
}

// A mirrored object has a negative scale, but shapes need sizes of zero or above.
Vector3 AbsScale(Transform* t) {
  Vector3 s = t->lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The nearest hit whose object is in the mask, noting the compound child.
struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
  NearestHit(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    PhysicsBody* b = PhysicsBody::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!b || (b->trigger && !hitTriggers)) return false;
    GameObject* go = b->owner.get();
    return go && (layerMask & LayerMask::Bit(go->layer())) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet reports only hits nearer than the best so far, so the index kept last belongs to the
    // final hit.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int layerMask;
  bool hitTriggers;
  int childIndex = -1;
};

std::weak_ptr<PhysicsWorld>& CurrentWorld() {
  static std::weak_ptr<PhysicsWorld> w;
  return w;
}
const Engine*& CurrentOwner() {
  static const Engine* e = nullptr;
  return e;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<Dispatcher>(config_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<OverlapFilter>(*this)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Only moving bodies need new bounds each step; a static body that jumps
  // gets its own in Teleport.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(ToBt(gravity_));
  // These two hooks are globals of Bullet, shared by every world in the process, so they find
  // materials through the bodies and not through this object.
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

PhysicsWorld::~PhysicsWorld() {
  // Components may be gone already: only Bullet is touched here.
  for (auto& [id, list] : bodies_)
    for (auto& b : list) world_->removeRigidBody(b->body.get());
}

PhysicsWorld& PhysicsWorld::Get() {
  Engine& engine = Engine::Instance();
  std::shared_ptr<PhysicsWorld> w = CurrentWorld().lock();
  // An engine at another address, or a world that went with its engine, leads to a new world.
  if (!w || CurrentOwner() != &engine) {
    // Held by the engine's step hook, so it is torn down with the engine.
    w = std::make_shared<PhysicsWorld>();
    engine.physicsStep = [w](float dt) { w->Step(dt); };
    CurrentWorld() = w;
    CurrentOwner() = &engine;
  }
  return *w;
}

void PhysicsWorld::MarkDirty(GameObject* go) {
  // Keyed by id, so many changes to one object make one entry. The handle may be empty by the time
  // Flush runs; then the old bodies are only removed.
  if (go) dirty_[go->GetInstanceID()] = Ref<GameObject>(go);
}

void PhysicsWorld::Flush() {
  while (!dirty_.empty()) {
    // The batch is moved out so that an object marked during a rebuild lands in a fresh map, not
    // in the one being walked.
    auto batch = std::move(dirty_);
    dirty_.clear();
    for (auto& [id, ref] : batch) Rebuild(id, ref.get());
  }
}

void PhysicsWorld::setGravity(Vector3 g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Debug::LogError("IgnoreLayerCollision: layer numbers must be between 0 and 31");
    return;
  }
  if (ignore) {
    // Both rows are kept equal so that LayersCollide can read either one: ignoring 2 and 5 sets
    // bit 5 of row 2 and bit 2 of row 5.
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
  // Pairs already found must be looked at again.
  for (PhysicsBody* pb : all_) MarkDirty(pb->owner.get());
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (ignore_[a] & (1u << b)) == 0;
}

// The one rule behind both filters. Bodies of the same group never meet, nor do those whose layers
// ignore each other. A pair with a trigger needs one side that is not static; a solid pair needs a
// dynamic side, so two kinematic bodies pass through each other.
bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  PhysicsBody *pa = PhysicsBody::Of(a), *pb = PhysicsBody::Of(b);
  if (!pa || !pb || pa == pb) return false;
  if (pa->groupId != 0 && pa->groupId == pb->groupId) return false;
  GameObject *ga = pa->owner.get(), *gb = pb->owner.get();
  if (!ga || !gb || !LayersCollide(ga->layer(), gb->layer())) return false;
  if (pa->trigger || pb->trigger) return pa->kind != BodyKind::Static || pb->kind != BodyKind::Static;
  return pa->kind == BodyKind::Dynamic || pb->kind == BodyKind::Dynamic;
}

void PhysicsWorld::RemoveBodies(uint64_t id) {
  auto it = bodies_.find(id);
  if (it == bodies_.end()) return;
  for (auto& b : it->second) {
    // Trigger bodies were never handed to the component, so only a solid one is taken back from
    // it.
    if (Rigidbody* rb = b->rigidbody.get(); rb && !b->trigger) rb->setBody(nullptr);
    // Bullet and all_ hold raw pointers, so both let go before the erase below frees the body.
    world_->removeRigidBody(b->body.get());
    std::erase(all_, b.get());
  }
  bodies_.erase(it);
}

// With a Rigidbody, one body carries all the solid colliders, and it exists even when there are
// none; without one, each solid gets a static body of its own. Each trigger gets a separate body
// in both cases, since the flag that turns off pushing applies to a whole body.
void PhysicsWorld::Rebuild(uint64_t id, GameObject* go) {
  // Velocities survive the rebuild through the component.
  if (auto it = bodies_.find(id); it != bodies_.end())
    for (auto& b : it->second)
      if (Rigidbody* rb = b->rigidbody.get(); rb && !rb->isKinematic() && b->kind == BodyKind::Dynamic)
        rb->storeVelocities(FromBt(b->body->getLinearVelocity()), FromBt(b->body->getAngularVelocity()));
  // Removed before the checks, so an inactive or destroyed object ends up with no bodies.
  RemoveBodies(id);
  if (!go || !go->alive() || go->destroyRequested() || !go->activeInHierarchy()) return;

  Rigidbody* rb = go->GetComponent<Rigidbody>();
  std::vector<Collider*> solids, triggers;
  for (Collider* c : go->GetComponents<Collider>())
    if (c->enabled()) (c->isTrigger() ? triggers : solids).push_back(c);
  if (!rb && solids.empty() && triggers.empty()) return;

  // The nearest Rigidbody on the object or above it names the group, so a child's colliders do not
  // fight the parent's body; 0 means no group.
  uint64_t group = 0;
  for (Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Rigidbody>()) {
      group = t->gameObject()->GetInstanceID();
      break;
    }
  Vector3 scale = AbsScale(go->transform());

  auto make = [&](BodyKind kind, bool trigger) {
    auto pb = std::make_unique<PhysicsBody>();
    pb->ownerId = id;
    pb->owner = go;
    pb->rigidbody = rb;
    pb->groupId = group;
    pb->kind = kind;
    pb->trigger = trigger;
    return pb;
  };

  if (rb) {
    BodyKind kind = rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
    if (kind == BodyKind::Dynamic)
      std::erase_if(solids, [&](Collider* c) {
        if (!dynamic_cast<PlaneCollider*>(c)) return false;
        Debug::LogWarning("PlaneCollider on '" + go->name() + "' is left out: a moving body cannot be a plane");
        return true;
      });
    auto pb = make(kind, false);
    // Stays infinite without solids, which then asks for no extra substeps.
    pb->thinnest = Mathf::Infinity;
    for (Collider* c : solids) pb->thinnest = std::min(pb->thinnest, c->thinnestHalfSize(scale));
    if (!solids.empty()) pb->material = solids.front()->material();
    AddBody(std::move(pb), solids, go, scale);
  } else {
    for (Collider* c : solids) {
      auto pb = make(BodyKind::Static, false);
      pb->material = c->material();
      AddBody(std::move(pb), {c}, go, scale);
    }
  }
  for (Collider* c : triggers) {
    auto pb = make(rb ? BodyKind::Kinematic : BodyKind::Static, true);
    pb->material = c->material();
    AddBody(std::move(pb), {c}, go, scale);
  }
}

void PhysicsWorld::AddBody(std::unique_ptr<PhysicsBody> pb, const std::vector<Collider*>& colliders, GameObject* go,
                           Vector3 scale) {
  // One collider centred on the object is its own shape; anything else is
  // a compound whose children are the colliders, in order.
  size_t n = colliders.size();
  // Even a single collider needs a compound when off centre, as Bullet's basic shapes sit at their
  // own origin.
  bool compound = n > 1 || (n == 1 && colliders[0]->center() != Vector3::zero());
  pb->shapes.resize(compound ? n + 1 : 1);
  for (Collider* c : colliders) pb->colliders.emplace_back(c);
  if (n == 0) {
    pb->shapes[0] = std::make_unique<btEmptyShape>();
  } else if (!compound) {
    pb->shapes[0] = colliders[0]->CreateShape(scale);
  } else {
    auto root = std::make_unique<btCompoundShape>();
    for (size_t i = 0; i < n; ++i) {
      // Child i is shapes[i + 1] and colliders[i], and contacts and ray hits come back with i. The
      // compound keeps only a raw pointer, so the record owns the child as well.
      pb->shapes[i + 1] = colliders[i]->CreateShape(scale);
      btTransform local(btQuaternion::getIdentity(), ToBt(Vector3::Scale(colliders[i]->center(), scale)));
      root->addChildShape(local, pb->shapes[i + 1].get());
    }
    pb->shapes[0] = std::move(root);
  }
  btCollisionShape* shape = pb->shapes[0].get();

  Transform* t = go->transform();
  pb->scale = scale;
  pb->syncedPosition = t->position();
  pb->syncedRotation = t->rotation();
  btTransform pose(ToBt(pb->syncedRotation), ToBt(pb->syncedPosition));

  Rigidbody* rb = pb->rigidbody.get();
  bool dynamic = pb->kind == BodyKind::Dynamic;
  // Zero mass makes a body immovable in Bullet, so only dynamic ones get mass and inertia.
  float mass = dynamic ? rb->mass() : 0.0f;
  btVector3 inertia(0, 0, 0);
  if (dynamic) shape->calculateLocalInertia(mass, inertia);
  if (pb->kind == BodyKind::Kinematic) {
    pb->motion = std::make_unique<KinematicMotion>();
    pb->motion->pose = pose;
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, pb->motion.get(), shape, inertia);
  info.m_startWorldTransform = pose;
  info.m_friction = pb->material.dynamicFriction;
  info.m_restitution = pb->material.bounciness;
  pb->body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *pb->body;
  // Set before addRigidBody, because the pair filter finds the record through it and refuses a
  // body without one.
  body.setUserPointer(pb.get());

  int flags = body.getCollisionFlags();
  if (pb->kind == BodyKind::Kinematic) {
    // Zero mass made the body static. As a kinematic one it has its pose read from the motion
    // state in each Bullet step, and it must not sleep, or that reading stops.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setActivationState(DISABLE_DEACTIVATION);
  }
  if (pb->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.setCollisionFlags(flags);

  if (dynamic) {
    body.setSleepingThresholds(0.05f, 0.05f);
    // Bullet's own sweep only for what even the substeps cannot hold.
    body.setCcdMotionThreshold(pb->thinnest * kMaxSubsteps * kSweepShare);
    body.setCcdSweptSphereRadius(pb->thinnest * 0.9f);
    // Must be set before the body is added, since adding would otherwise give it the world's
    // gravity.
    if (!rb->useGravity()) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setLinearVelocity(ToBt(rb->storedVelocity()));
    body.setAngularVelocity(ToBt(rb->storedAngularVelocity()));
  }
  world_->addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  if (dynamic && !rb->useGravity()) body.setGravity(btVector3(0, 0, 0));
  if (rb && !pb->trigger) rb->setBody(pb.get());
  all_.push_back(pb.get());
  bodies_[pb->ownerId].push_back(std::move(pb));
}

void PhysicsWorld::Teleport(PhysicsBody& b) {
  Transform* t = b.owner ? b.owner->transform() : nullptr;
  if (!t) return;
  b.syncedPosition = t->position();
  b.syncedRotation = t->rotation();
  btTransform pose(ToBt(b.syncedRotation), ToBt(b.syncedPosition));
  b.body->setWorldTransform(pose);
  // Bullet works out kinematic velocity from the change since this transform, so without this line
  // the jump would count as speed.
  b.body->setInterpolationWorldTransform(pose);
  if (b.motion) b.motion->pose = pose;
  // Start and goal are the same, so the substeps leave the body in place.
  b.fromPosition = b.targetPosition = b.syncedPosition;
  b.fromRotation = b.targetRotation = b.syncedRotation;
  if (b.kind == BodyKind::Dynamic) b.body->activate(true);
  world_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::SyncBody(PhysicsBody& b) {
  GameObject* go = b.owner.get();
  Transform* t = go ? go->transform() : nullptr;
  if (!t) return;
  if (AbsScale(t) != b.scale) MarkDirty(go);  // shapes are made at a scale
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  // WriteBack records the pose it wrote, so a difference here comes from outside the simulation.
  bool moved = !(p == b.syncedPosition) || !(q == b.syncedRotation);
  if (b.kind != BodyKind::Kinematic) {
    if (moved) Teleport(b);
    return;
  }
  // Kinematic: scripted moves and MovePosition both sweep over the step.
  const btTransform& now = b.body->getWorldTransform();
  b.fromPosition = FromBt(now.getOrigin());
  b.fromRotation = FromBt(now.getRotation());
  if (!b.hasTargetPosition) b.targetPosition = p;
  if (!b.hasTargetRotation) b.targetRotation = q;
  // A scripted jump of 0.8 is swept and pushes what it meets; one of 1.5 is placed directly. A
  // requested target position is swept at any distance.
  if (moved && !b.hasTargetPosition && Vector3::Distance(p, b.fromPosition) > kTeleportDistance) Teleport(b);
}

void PhysicsWorld::SyncTransforms() {
  Flush();
  // SyncBody only marks scale changes; rebuilding here would alter all_ during the walk.
  for (PhysicsBody* b : all_) SyncBody(*b);
  Flush();  // bodies whose scale changed
}

int PhysicsWorld::SubstepsFor(float dt) const {
  int n = 1;
  for (PhysicsBody* b : all_) {
    if (b->kind != BodyKind::Dynamic || !b->body->isActive() || b->thinnest <= 0) continue;
    // With a thinnest half size of 0.5, speed 30 and dt 0.02 the body moves 0.6 where 0.25 is
    // allowed: 2.4, so 3 substeps.
    float motion = b->body->getLinearVelocity().length() * dt;
    float allowed = b->thinnest * kSweepShare;
    n = std::max(n, static_cast<int>(std::ceil(motion / allowed)));
  }
  return std::min(n, kMaxSubsteps);
}

void PhysicsWorld::PlaceKinematics(float fraction) {
  for (PhysicsBody* b : all_) {
    if (b->kind != BodyKind::Kinematic) continue;
    // Measured from the start of the whole step, so with 4 substeps the fractions 0.25 to 1 give
    // equal moves and the last lands on the target.
    Vector3 p = Vector3::LerpUnclamped(b->fromPosition, b->targetPosition, fraction);
    Quaternion q = Quaternion::Slerp(b->fromRotation, b->targetRotation, fraction);
    b->motion->pose = btTransform(ToBt(q), ToBt(p));
  }
}

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  SyncTransforms();
  for (PhysicsBody* b : all_) {
    if (b->kind != BodyKind::Dynamic) continue;
    const Rigidbody::Settings& s = b->rigidbody ? b->rigidbody->settings() : Rigidbody::Settings{};
    btRigidBody& body = *b->body;
    // Drag 2 at dt 0.02 leaves 0.96 of the speed; the clamp makes a very large drag stop the body
    // instead of turning it round.
    body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - s.drag * dt));
    btVector3 w = body.getAngularVelocity() * std::max(0.0f, 1.0f - s.angularDrag * dt);
    if (w.length() > s.maxAngularVelocity) w = w.normalized() * s.maxAngularVelocity;
    body.setAngularVelocity(w);
  }
  touching_.clear();
  int n = SubstepsFor(dt);
  for (int i = 0; i < n; ++i) {
    PlaceKinematics(static_cast<float>(i + 1) / static_cast<float>(n));
    // Zero as the maximum makes Bullet take this slice as one step, without its own clock.
    world_->stepSimulation(dt / static_cast<float>(n), 0);
    // Done after each substep, as the next one updates Bullet's contact points and a brief touch
    // would be lost.
    CollectContacts(i);
  }
  // Poses go back first so that handlers see where things ended up.
  WriteBack();
  DeliverEvents();
}

void PhysicsWorld::CollectContacts(int substep) {
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    PhysicsBody *p0 = PhysicsBody::Of(m->getBody0()), *p1 = PhysicsBody::Of(m->getBody1());
    GameObject *g0 = p0 ? p0->owner.get() : nullptr, *g1 = p1 ? p1->owner.get() : nullptr;
    if (!g0 || !g1) continue;
    bool trigger = p0->trigger || p1->trigger;
    // Solids count as touching from a gap under 0.01; a trigger needs real overlap.
    float limit = trigger ? 0.0f : Physics::contactOffset;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() >= limit) continue;
      Collider *c0 = p0->ColliderAt(pt.m_index0), *c1 = p1->ColliderAt(pt.m_index1);
      if (!c0 || !c1) continue;
      // Bullet may list a pair in either order. Sorting by id gives one key: ids 12 and 7 become
      // {7, 12}, with 7 as side a.
      bool swap = c1->GetInstanceID() < c0->GetInstanceID();
      PairKey key = swap ? PairKey{c1->GetInstanceID(), c0->GetInstanceID()}
                         : PairKey{c0->GetInstanceID(), c1->GetInstanceID()};
      auto [it, fresh] = touching_.try_emplace(key);
      Touch& t = it->second;
      if (fresh) {
        t.a = swap ? c1 : c0;
        t.b = swap ? c0 : c1;
        t.trigger = trigger;
        t.tagA = (swap ? g1 : g0)->tag();
        t.tagB = (swap ? g0 : g1)->tag();
        t.substep = substep;
      }
      if (t.substep != substep) continue;  // the first substep's points describe the contact
      // Bullet's normal points from body 1 to body 0.
      Vector3 normal = FromBt(pt.m_normalWorldOnB);
      // The stored normal points from b towards a, hence the flip when body 0 is side b. The point
      // lies midway between the two surfaces.
      t.contactsOfA.push_back({(FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f,
                               swap ? -normal : normal, pt.getDistance(), t.a, t.b});
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (PhysicsBody* b : all_) {
    Transform* t = b->owner ? b->owner->transform() : nullptr;
    if (!t) continue;
    if (b->kind == BodyKind::Dynamic && b->body->isActive()) {
      const btTransform& pose = b->body->getWorldTransform();
      t->setPosition(FromBt(pose.getOrigin()));
      t->setRotation(FromBt(pose.getRotation()));
    } else if (b->kind == BodyKind::Kinematic && (b->hasTargetPosition || b->hasTargetRotation)) {
      if (b->hasTargetPosition) t->setPosition(b->targetPosition);
      if (b->hasTargetRotation) t->setRotation(b->targetRotation);
      b->hasTargetPosition = b->hasTargetRotation = false;
    } else {
      continue;
    }
    // Read back from the transform rather than taken from Bullet, so rounding on the way in is not
    // mistaken for a scripted move.
    b->syncedPosition = t->position();
    b->syncedRotation = t->rotation();
  }
}

// Contacts are stored from a's view; for b the normals are negated and the two colliders swapped.
// The tag comes from the touch, so it is there even when the other collider is gone.
Collision PhysicsWorld::SeenBy(const Touch& t, bool fromA) {
  Collision c;
  Collider* other = fromA ? t.b.get() : t.a.get();
  c.collider = other;
  if (other) {
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = other->gameObject();
    c.transform = other->transform();
  }
  c.tag = fromA ? t.tagB : t.tagA;
  for (const ContactPoint& p : t.contactsOfA)
    c.contacts.push_back(fromA ? p : ContactPoint{p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider});
  return c;
}

namespace {

template <class F>
void ForEachComponent(GameObject* go, F f) {
  if (!go || !go->alive()) return;
  // Handles in a copied list, since a handler may add or destroy components while it runs.
  std::vector<Ref<Component>> comps;
  for (auto& c : go->components()) comps.emplace_back(c.get());
  // Disabled components hear contacts too, so they can react by enabling.
  for (auto& c : comps)
    if (Component* comp = c.get()) SafeCall([&] { f(comp); });
}

}  // namespace

void PhysicsWorld::DeliverEvents() {
  auto deliver = [](const Touch& t, bool enter) {
    // Checked again before each trigger call, since one handler may destroy a collider the next
    // would be given.
    Ref<Collider> a = t.a, b = t.b;
    if (!a || !b) return;
    if (t.trigger) {
      ForEachComponent(a->gameObject(), [&](Component* c) {
        if (b) enter ? c->OnTriggerEnter(b.get()) : c->OnTriggerExit(b.get());
      });
      ForEachComponent(b ? b->gameObject() : nullptr, [&](Component* c) {
        if (a) enter ? c->OnTriggerEnter(a.get()) : c->OnTriggerExit(a.get());
      });
      return;
    }
    Collision forA = SeenBy(t, true), forB = SeenBy(t, false);
    // Each side's record names the other side.
    Ref<GameObject> objectA = forB.gameObject, objectB = forA.gameObject;
    ForEachComponent(objectA.get(),
                     [&](Component* c) { enter ? c->OnCollisionEnter(forA) : c->OnCollisionExit(forA); });
    ForEachComponent(objectB.get(),
                     [&](Component* c) { enter ? c->OnCollisionEnter(forB) : c->OnCollisionExit(forB); });
  };
  // Handlers may change the world, so they run over copies. A pair that
  // ended because a collider went away gets no exit.
  auto current = touching_;
  auto before = std::move(previous_);
  // Stored before the handlers run. With A-B before and B-C now, B-C enters first, then A-B exits;
  // a pair in both gives no event.
  previous_ = current;
  for (auto& [key, t] : current)
    if (!before.count(key)) deliver(t, true);
  for (auto& [key, t] : before)
    if (!current.count(key) && t.a && t.b && t.a->isActiveAndEnabled() && t.b->isActiveAndEnabled())
      deliver(t, false);
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           bool hitTriggers) {
  SyncTransforms();
  Vector3 dir = direction.normalized();
  // The negated test also turns away NaN, along with zero and below.
  if (dir == Vector3::zero() || !origin.isFinite() || !(maxDistance > 0)) return false;
  // The end point must be finite, so an infinite distance becomes 10000.
  float length = std::min(maxDistance, kRayCap);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  NearestHit cb(from, to, layerMask, hitTriggers);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  PhysicsBody* b = PhysicsBody::Of(cb.m_collisionObject);
  // Only a body with several colliders needs the child index; for a single one Bullet's number may
  // be -1 or count something else.
  Collider* c = b ? b->ColliderAt(b->colliders.size() > 1 ? cb.childIndex : 0) : nullptr;
  if (!c) return false;
  hit.point = FromBt(cb.m_hitPointWorld);
  hit.normal = FromBt(cb.m_hitNormalWorld).normalized();
  // dir has unit length, so a fraction of 0.25 on a ray of 100 is a distance of 25.
  hit.distance = cb.m_closestHitFraction * length;
  hit.collider = c;
  return true;
}

}  // namespace engine::detail
