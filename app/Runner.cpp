#include "app/Runner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Autoplay.h"
#include "app/Session.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "frontend/FrameStats.h"

namespace app {

int RunHeadless(const Options& o) {
  using namespace engine;
  if (!o.screenshot.empty())
    std::fprintf(stderr, "doredazi: --screenshot needs the front end's renderer; no screenshot is written\n");
  // Fixed frames on a fake clock, so a run is repeatable; --realtime
  // measures the wall clock instead.
  auto fake = FixedFrameClock();
  std::shared_ptr<Clock> clock = o.realtime ? std::shared_ptr<Clock>(std::make_shared<SystemClock>()) : fake;
  AppFacts& facts = Application::Facts();
  Session session(o, clock, true);
  Engine& eng = session.engine();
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
  frontend::FrameStats stats;  // the same figures as a window run prints
  auto reached = [&] { return !o.untilScene.empty() && SceneManager::GetActiveScene().name() == o.untilScene; };
  for (; run < frames && !facts.quitRequested && !reached(); ++run) {
    if (o.realtime) {
      int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
      // The first frame at once, as a window shows it; then one every 1/fps.
      std::this_thread::sleep_until(started + std::chrono::duration<double>(static_cast<double>(run) / fps));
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
  std::printf("frames=%d time=%.3f scene=%s\n", run, static_cast<double>(Time::time()),
              SceneManager::GetActiveScene().name().c_str());
  if (o.stats) std::printf("%s\n", stats.Summary().c_str());
  std::fflush(stdout);  // a watcher of the output sees the end before the teardown
  return autoplayResult ? autoplayResult : facts.exitCode;
}

}  // namespace app
