// Physics of a free-kick scene: a ball and 33 colliders (ground, two posts
// and the bar, four nets, six wall players, the keeper's body and two
// kinematic hands, the aim screen, five goal-area triggers and ten boards).
// Timed per fixed step (0.008 s, goal 20 us median) and per frame of 1/60 s
// (about two fixed steps), beside Bullet alone on the same bodies doing the
// same substeps: the ratio is what the engine's own work costs on top.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "BenchFigures.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.008f;  // the game's fixed step
constexpr float kFrame = 1.0f / 60;
constexpr int kStepsPerShot = 150;  // a shot lasts about a second
constexpr int kBallLayer = 8, kAimLayer = 9;

GameObject* Box(const char* tag, Vector3 at, Vector3 size, bool trigger = false) {
  GameObject* go = GameObject::Create(tag);
  go->setTag(tag);
  go->transform()->setPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->setSize(size);
  box->setIsTrigger(trigger);
  return go;
}

Rigidbody* BuildScene() {
  GameObject::Create("Ground")->AddComponent<PlaneCollider>();
  Box("Obstacle", {-3.66f, 1.22f, 0}, {0.1f, 2.44f, 0.1f});
  Box("Obstacle", {3.66f, 1.22f, 0}, {0.1f, 2.44f, 0.1f});
  Box("Obstacle", {0, 2.44f, 0}, {7.42f, 0.1f, 0.1f});
  Box("Net", {0, 1.22f, 2}, {7.4f, 2.44f, 0.1f});
  Box("Net", {-3.7f, 1.22f, 1}, {0.1f, 2.44f, 2});
  Box("Net", {3.7f, 1.22f, 1}, {0.1f, 2.44f, 2});
  Box("Net", {0, 2.5f, 1}, {7.4f, 0.1f, 2});
  for (int i = 0; i < 6; ++i) {
    GameObject* player = GameObject::Create("Wall");
    player->setTag("Wall");
    player->transform()->setPosition({-1.25f + 0.5f * static_cast<float>(i), 0.9f, -9});
    auto* c = player->AddComponent<CapsuleCollider>();
    c->setRadius(0.2f);
    c->setHeight(1.8f);
  }
  Box("Player", {0, 0.9f, -0.5f}, {0.5f, 1.8f, 0.3f});
  for (float x : {-0.6f, 0.6f}) {
    GameObject* hand = Box("Player", {x, 1.5f, -0.5f}, {0.15f, 0.15f, 0.15f});
    hand->AddComponent<Rigidbody>()->setIsKinematic(true);
  }
  Box("Aim", {0, 1, -3}, {60, 30, 0.1f})->setLayer(kAimLayer);
  for (int i = 0; i < 5; ++i) Box("Area", {-3 + 1.5f * static_cast<float>(i), 1.2f, 0.5f}, {1.4f, 2.4f, 1}, true);
  for (int i = 0; i < 10; ++i) Box("Board", {-20 + 4.4f * static_cast<float>(i), 0.5f, 12}, {4, 1, 0.2f});

  GameObject* ball = GameObject::Create("Ball");
  ball->setTag("Ball");
  ball->setLayer(kBallLayer);
  ball->AddComponent<SphereCollider>()->setRadius(0.11f);
  Physics::IgnoreLayerCollision(kBallLayer, kAimLayer);
  return ball->AddComponent<Rigidbody>();
}

const Vector3 kKickFrom{0.5f, 0.16f, -20}, kKickVelocity{0.6f, 4, 25}, kRestingAt{0, 0.11f, -20};

// The engine, stepping the scene through the physics world.
struct EngineScene {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>(Engine::Config{std::make_shared<FakeClock>(), kStep});
  Rigidbody* ball = BuildScene();
  void Place(bool flying) {
    ball->setPosition(flying ? kKickFrom : kRestingAt);
    ball->setVelocity(flying ? kKickVelocity : Vector3::zero());
  }
  void Step() { Physics::Simulate(kStep); }
};

// Bullet alone on the same bodies: each collider's own shape where its
// object stands, static, kinematic or dynamic as in the engine, the triggers
// without contact response, the ball's layer kept off the aim screen by
// Bullet's filter groups; a step runs the same substeps the engine takes.
struct BulletScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btRigidBody* ball = nullptr;
  float ballThinnest = 0;
  EngineScene source;  // the scene the bodies are copied from

  static constexpr int kAimGroup = 64;
  BulletScene() {
    world.setGravity({0, -9.81f, 0});
    world.setForceUpdateAllAabbs(false);  // as the engine has it: the static bodies never move here
    for (Collider* c : FindObjectsOfType<Collider>()) {
      GameObject* go = c->gameObject();
      Vector3 scale = go->transform()->lossyScale();
      shapes.push_back(c->CreateShape(scale));
      Rigidbody* rb = go->GetComponent<Rigidbody>();
      bool dynamic = rb && !rb->isKinematic(), kinematic = rb && rb->isKinematic();
      btVector3 inertia(0, 0, 0);
      if (dynamic) shapes.back()->calculateLocalInertia(rb->mass(), inertia);
      btRigidBody::btRigidBodyConstructionInfo info(dynamic ? rb->mass() : 0, nullptr, shapes.back().get(), inertia);
      Vector3 p = go->transform()->position();
      Quaternion q = go->transform()->rotation();
      info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
      info.m_friction = c->material().dynamicFriction;
      info.m_restitution = c->material().bounciness;
      auto body = std::make_unique<btRigidBody>(info);
      int flags = body->getCollisionFlags();
      if (kinematic) {
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body->setActivationState(DISABLE_DEACTIVATION);
      }
      if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      body->setCollisionFlags(flags);
      int group = btBroadphaseProxy::StaticFilter, mask = btBroadphaseProxy::AllFilter ^ group;
      if (kinematic) {
        group = btBroadphaseProxy::KinematicFilter;
        mask = btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | group);
      }
      if (dynamic) {
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter ^ kAimGroup;
        ball = body.get();
        ballThinnest = c->thinnestHalfSize(scale);
        body->setSleepingThresholds(0.05f, 0.05f);
        body->setCcdMotionThreshold(ballThinnest * 16 * 0.5f);
        body->setCcdSweptSphereRadius(ballThinnest * 0.9f);
      }
      if (go->layer() == kAimLayer) group = kAimGroup;
      world.addRigidBody(body.get(), group, mask);
      bodies.push_back(std::move(body));
    }
  }
  ~BulletScene() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void Place(bool flying) {
    Vector3 p = flying ? kKickFrom : kRestingAt, v = flying ? kKickVelocity : Vector3::zero();
    ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    ball->setLinearVelocity({v.x, v.y, v.z});
    ball->setAngularVelocity({0, 0, 0});
    ball->activate(true);
  }
  void Step() {
    float motion = ball->isActive() ? ball->getLinearVelocity().length() * kStep : 0;
    int n = std::clamp(static_cast<int>(std::ceil(motion / (ballThinnest * 0.5f))), 1, 16);
    for (int i = 0; i < n; ++i) world.stepSimulation(kStep / static_cast<float>(n), 0);
  }
};

// Microseconds per iteration of each timed run, by figure, for the ratios.
struct Timed {
  int64_t iterations;
  double micros;
};
std::map<std::string, std::vector<Timed>>& Runs() {
  static std::map<std::string, std::vector<Timed>> runs;
  return runs;
}

// The median over the runs of the final repetitions (the ones with the most
// iterations; the shorter ones only sized them).
double MedianMicros(const std::string& name) {
  const auto& runs = Runs()[name];
  int64_t most = 0;
  for (const Timed& t : runs) most = std::max(most, t.iterations);
  std::vector<double> v;
  for (const Timed& t : runs)
    if (t.iterations == most) v.push_back(t.micros);
  return bench::Median(v);
}

// Per fixed step, or per frame: the fixed steps 1/60 s brings (two or three).
template <class Scene>
void Run(benchmark::State& state, const std::string& name, bool flying, bool perFrame) {
  Scene scene;
  scene.Place(flying);
  int steps = 0;
  float accumulator = 0;
  auto step = [&] {
    scene.Step();
    if (flying && ++steps % kStepsPerShot == 0) scene.Place(true);
  };
  auto started = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (!perFrame) {
      step();
      continue;
    }
    for (accumulator += kFrame; accumulator + 1e-7f >= kStep; accumulator -= kStep) step();
  }
  double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
  if (state.iterations() > 0)
    Runs()[name].push_back({state.iterations(), micros / static_cast<double>(state.iterations())});
}

void BM_PhysicsStep(benchmark::State& state, bool flying) {
  Run<EngineScene>(state, flying ? "step flying" : "step resting", flying, false);
}
void BM_PhysicsFrame(benchmark::State& state, bool flying) { Run<EngineScene>(state, "frame flying", flying, true); }
void BM_BulletAloneStep(benchmark::State& state, bool flying) {
  Run<BulletScene>(state, flying ? "bullet step flying" : "bullet step resting", flying, false);
}

void Figures() {
  for (const char* kind : {"flying", "resting"}) {
    double ours = MedianMicros(std::string("step ") + kind), bullet = MedianMicros(std::string("bullet step ") + kind);
    char ratio[96];
    std::snprintf(ratio, sizeof ratio, "Bullet alone %.3g us, ratio %.2fx", bullet, bullet > 0 ? ours / bullet : 0);
    bench::Figure(std::string("physics step, ball ") + kind + ", a ball and 33 colliders", ours, "us", "< 20 us",
                  ours < 20, ratio);
  }
  double frame = MedianMicros("frame flying");
  bench::Note("physics per frame of 1/60 s, ball flying (2.08 fixed steps)", frame, "us");
}
const bool kFiguresAtEnd = (bench::AtEnd(Figures), true);

BENCHMARK_CAPTURE(BM_PhysicsStep, ball_flying, true)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BulletAloneStep, ball_flying, true)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PhysicsFrame, ball_flying, true)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PhysicsStep, ball_resting, false)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_BulletAloneStep, ball_resting, false)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCH_MAIN_WITH_FIGURES();
