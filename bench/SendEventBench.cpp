// CPU time of one analytics event as the running program sends it (goal:
// well under 20 us, so analytics never costs a frame): the record made and
// sent from the menu scene after a real start-up, with the attribution SDK's
// device-id answer and the analytics-service event it brings included, and
// every service's calls copied to its file as the shipped settings ask.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "core/FirebaseInitializer.h"
#include "core/VxGameManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "game/analytics/PlayerStat.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/CrashReporter.h"
#include "platform/EngineAnalytics.h"
#include "platform/RemoteConfigService.h"

namespace {

constexpr int kEventsPerFrame = 256;

void ForgetCalls() {
  platform::AnalyticsService::Calls().Clear();
  platform::AttributionSdk::Calls().Clear();
  platform::EngineAnalytics::Calls().Clear();
  platform::CrashReporter::Calls().Clear();
}

void BM_SendEvent(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "doredazi-bench-send-event";
  std::filesystem::remove_all(dir);
  engine::Application::Facts().persistentDataPath = dir.string();
  auto clock = std::make_shared<engine::FakeClock>();
  {
    engine::Engine eng(engine::Engine::Config{clock});
    app::InstallStartup({});
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    auto frame = [&] {
      clock->Advance(1.0 / 60);
      eng.Frame(1.0f / 60);
    };
    for (int i = 0; i < 3000 && engine::SceneManager::GetActiveScene().name() != "MainMenu"; ++i) frame();
    auto* manager = StandardModule::VxGameManager::Existing();
    if (!manager || manager->remoteConfigInitialized != StandardModule::VxGameManager::RemoteConfigStatus::Success)
      state.SkipWithError("the start-up did not reach the menu with remote configuration");
    int sent = 0;
    size_t delivered = 0;  // analytics-service events, which come with the device id
    for (auto _ : state) {
      auto stat = std::make_shared<Assets::Scripts::PlayerStat>();
      stat->counter = "game_completion";
      stat->game_mode = "singleplayer";
      stat->score = 7;
      stat->end_state = "";
      stat->SendEvent("Level Complete");
      if (++sent % kEventsPerFrame == 0) {
        frame();  // the device ids arrive and the analytics events go out
        state.PauseTiming();
        delivered += platform::AnalyticsService::Calls().Count();
        ForgetCalls();
        state.ResumeTiming();
      }
    }
    frame();
    delivered += platform::AnalyticsService::Calls().Count();
    state.counters["goal_us"] = 20;
    state.counters["delivered"] = static_cast<double>(delivered);
    eng.SendApplicationQuit();
  }
  engine::TaskPool::Drain();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SendEvent)->Unit(benchmark::kMicrosecond)->Iterations(100 * kEventsPerFrame);

}  // namespace

BENCHMARK_MAIN();
