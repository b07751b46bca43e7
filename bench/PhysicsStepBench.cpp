// One physics step of a free-kick scene: a ball and 30 static or kinematic
// colliders (goal 20 us median).
#include <benchmark/benchmark.h>

#include <memory>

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

GameObject* Box(const char* tag, Vector3 at, Vector3 size, bool trigger = false) {
  GameObject* go = GameObject::Create(tag);
  go->setTag(tag);
  go->transform()->setPosition(at);
  auto* box = go->AddComponent<BoxCollider>();
  box->setSize(size);
  box->setIsTrigger(trigger);
  return go;
}

// 30 colliders: ground, posts, bar, net, six wall players, keeper body and
// two kinematic hands, the aim screen, five goal areas and ten ad boards.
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
  Box("Aim", {0, 1, -3}, {60, 30, 0.1f})->setLayer(9);
  for (int i = 0; i < 5; ++i) Box("Area", {-3 + 1.5f * static_cast<float>(i), 1.2f, 0.5f}, {1.4f, 2.4f, 1}, true);
  for (int i = 0; i < 10; ++i) Box("Board", {-20 + 4.4f * static_cast<float>(i), 0.5f, 12}, {4, 1, 0.2f});

  GameObject* ball = GameObject::Create("Ball");
  ball->setTag("Ball");
  ball->setLayer(8);
  ball->AddComponent<SphereCollider>()->setRadius(0.11f);
  Physics::IgnoreLayerCollision(8, 9);
  return ball->AddComponent<Rigidbody>();
}

void Kick(Rigidbody* ball) {
  ball->setPosition({0.5f, 0.16f, -20});
  ball->setVelocity({0.6f, 4, 25});
}

void BM_PhysicsStep(benchmark::State& state, bool flying) {
  auto clock = std::make_shared<FakeClock>();
  auto engine = std::make_unique<Engine>(Engine::Config{clock, 0.008f});
  Rigidbody* ball = BuildScene();
  if (flying) Kick(ball);
  else ball->setPosition({0, 0.11f, -20});
  int steps = 0;
  for (auto _ : state) {
    Physics::Simulate(0.008f);
    if (flying && ++steps % 150 == 0) Kick(ball);  // a shot lasts about a second
  }
  engine.reset();
}

BENCHMARK_CAPTURE(BM_PhysicsStep, ball_flying, true)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_PhysicsStep, ball_resting, false)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
