#include "app/WindowRunner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "frontend/FrontEnd.h"

namespace app {
namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

bool WantsFrontEnd(const Options& o) {
  return (HasDisplay() && !o.headless) || !o.screenshot.empty() || o.stats;
}

int RunWindowed(const Options& o) {
  using namespace engine;
  AppFacts& facts = Application::Facts();
  facts.isDebugBuild = o.verbose;
  if (!o.dataDir.empty()) facts.persistentDataPath = o.dataDir;
  if (o.seed) Random::InitState(*o.seed);

  frontend::FrontEndOptions view;
  view.window = HasDisplay() && !o.headless;
  // A scripted run (a frame count, a screenshot, or no window) steps a fake clock by --dt so its frames repeat.
  bool scripted = o.frames >= 0 || !o.screenshot.empty() || !view.window;
  auto fake = std::make_shared<FakeClock>(SystemClock().UtcTicks(), SystemClock().LocalOffsetTicks());
  std::shared_ptr<Clock> clock =
      scripted && !o.realtime ? std::shared_ptr<Clock>(fake) : std::make_shared<SystemClock>();
  int code = 0;
  {
    frontend::FrontEnd frontEnd(view);
    facts.isBatchMode = frontEnd.mode() != frontend::FrontEndMode::Window;
    if (frontEnd.mode() != frontend::FrontEndMode::Window && o.verbose)
      std::fprintf(stderr, "doredazi: no window (%s)\n", frontEnd.whyNotWindow().c_str());
    Engine eng(Engine::Config{clock});
    InstallStartup({o.remoteConfig, o.offline, o.allowOfflineMode});
    RegisterScenes();
    SceneManager::LoadScene(0);
    frontend::LoopOptions loop;
    // Offscreen there is no window to close: the headless runner's default length.
    loop.frames = o.frames >= 0 ? o.frames : (view.window ? -1 : 600);
    loop.pace = !scripted || o.realtime;
    loop.stats = o.stats;
    loop.screenshot = o.screenshot;
    code = frontend::RunLoop(frontEnd, loop, [&] {
      if (clock == fake) {
        fake->Advance(o.dt);
        eng.Frame(o.dt);
      } else {
        eng.FrameRealtime();
      }
    });
    eng.SendApplicationQuit();
    PlayerPrefs::Save();
    if (code == 0) code = facts.exitCode;
  }
  TaskPool::Drain();
  return code;
}

}  // namespace app
