#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/Autoplay.h"
#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/Time.h"

namespace app {
namespace {

// Wall-clock cost of the frames, for --stats.
struct FrameStats {
  int count = 0;
  double total = 0, least = 0, most = 0;
  void Add(double ms) {
    least = count == 0 ? ms : std::min(least, ms);
    most = std::max(most, ms);
    total += ms;
    ++count;
  }
  void Print() const {
    std::printf("frame_ms min=%.4f mean=%.4f max=%.4f\n", least, count ? total / count : 0.0, most);
  }
};

}  // namespace

int RunHeadless(const Options& o) {
  using namespace engine;
  AppFacts& facts = Application::Facts();
  facts.isBatchMode = true;
  facts.isDebugBuild = o.verbose;
  if (!o.dataDir.empty()) facts.persistentDataPath = o.dataDir;
  if (o.seed) Random::InitState(*o.seed);
  if (!o.screenshot.empty())
    std::fprintf(stderr, "doredazi: --screenshot needs the front end's renderer; no screenshot is written\n");

  int logListener = 0;
  if (o.verbose)
    logListener = Log::AddThreadedListener([](const std::string& m, const std::string&, LogType t) {
      const char* tag = t == LogType::Log ? "" : (t == LogType::Warning ? "[warning] " : "[error] ");
      std::fprintf(stderr, "%s%s\n", tag, m.c_str());
    });

  // Fixed frames on a fake clock that starts at the real time, so a run is
  // repeatable; --realtime measures the wall clock instead.
  std::shared_ptr<Clock> clock;
  auto fake = std::make_shared<FakeClock>(SystemClock().UtcTicks(), SystemClock().LocalOffsetTicks());
  if (o.realtime)
    clock = std::make_shared<SystemClock>();
  else
    clock = fake;
  int exitCode = 0;
  {
    Engine eng(Engine::Config{clock});
    InstallStartup({o.remoteConfig, o.offline, o.allowOfflineMode});
    RegisterScenes();
    SceneManager::LoadScene(0);
    int run = 0;
    int autoplayResult = 0;
    if (o.autoplay > 0)
      autoplayResult = Autoplay([&] {
                         fake->Advance(o.dt);
                         eng.Frame(o.dt);
                         ++run;
                       }).Run(o.autoplay);
    int frames = o.autoplay > 0 ? run : (o.frames >= 0 ? o.frames : 600);
    auto started = std::chrono::steady_clock::now();
    FrameStats stats;
    for (; run < frames && !facts.quitRequested; ++run) {
      if (o.realtime) {
        int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        std::this_thread::sleep_until(started + std::chrono::duration<double>(static_cast<double>(run + 1) / fps));
      } else {
        fake->Advance(o.dt);
      }
      auto frameStart = std::chrono::steady_clock::now();  // the frame's own cost, without the pacing
      if (o.realtime)
        eng.FrameRealtime();
      else
        eng.Frame(o.dt);
      stats.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
    }
    eng.SendApplicationQuit();
    PlayerPrefs::Save();
    exitCode = autoplayResult ? autoplayResult : facts.exitCode;
    std::printf("frames=%d time=%.3f scene=%s\n", run, static_cast<double>(Time::time()),
                SceneManager::GetActiveScene().name().c_str());
    if (o.stats) stats.Print();
  }
  TaskPool::Drain();
  if (logListener) Log::RemoveListener(logListener);
  return exitCode;
}

}  // namespace app
