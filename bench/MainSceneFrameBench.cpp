// CPU time of one frame of the game scene while a kick is in flight,
// physics included.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "game/scene/MainWorld.h"
#include "game/scene/ScriptedPlayer.h"
#include "game/shooting/ShootAI.h"

namespace {

void BM_MainSceneFrameDuringAKick(benchmark::State& state) {
  auto clock = std::make_shared<engine::FakeClock>();
  engine::Engine eng(engine::Engine::Config{clock});
  MainWorld world;
  engine::SceneManager::RegisterScene("Main", [&] { world = BuildMainWorld(); });
  engine::SceneManager::LoadScene("Main");
  const float dt = 1.0f / 60;
  auto frame = [&] {
    clock->Advance(dt);
    eng.Frame(dt);
  };
  for (int i = 0; i < 3; ++i) frame();
  for (auto _ : state) {
    state.PauseTiming();
    ShootAI::shareAI->reset(0, -25);
    ShootAI::shareAI->setIsShooting(true);
    frame();
    engine::ScriptedInput input;
    ScriptedPlayer player(*Shoot::share, *world.mainCamera);
    for (auto& f : player.Plan({{2.5f, 1.8f, 0}, 40})) input.Queue(f);
    for (int i = 0; i < 6; ++i) frame();  // the kick is in the air now
    state.ResumeTiming();
    for (int i = 0; i < 30; ++i) frame();
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_MainSceneFrameDuringAKick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
