// Wall time from a process start to the main scene's activation, headless,
// with a local configuration server, on a second run of the same version.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "core/FirebaseInitializer.h"
#include "core/VxGameManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicePump.h"

namespace {

// One run as the executable does it, frames as fast as the machine allows.
// Returns false when the main scene was not reached within five seconds.
bool RunToMainScene() {
  StandardModule::VxGameManager::ResetStaticState();
  StandardModule::FirebaseInitializer::Reset();
  platform::ServicePump::Clear();
  engine::PlayerPrefs::Reload();
  bool reached = false;
  {
    engine::Engine eng(engine::Engine::Config{std::make_shared<engine::SystemClock>()});
    app::InstallStartup({});
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!reached && std::chrono::steady_clock::now() < deadline) {
      eng.FrameRealtime();
      reached = engine::SceneManager::GetActiveScene().name() == "MainMenu";
    }
    eng.SendApplicationQuit();
    engine::PlayerPrefs::Save();
  }
  engine::TaskPool::Drain();
  return reached;
}

void BM_StartupToMainScene(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "doredazi-bench-startup";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Application::Facts().persistentDataPath = dir.string();
  if (!RunToMainScene()) state.SkipWithError("the first run did not reach the main scene");
  for (auto _ : state) {
    auto started = std::chrono::steady_clock::now();
    bool reached = RunToMainScene();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    if (!reached) state.SkipWithError("a second run did not reach the main scene");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartupToMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
