#include "app/WindowRunner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Session.h"
#include "engine/Application.h"
#include "engine/Engine.h"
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
  frontend::FrontEndOptions view;
  view.window = HasDisplay() && !o.headless;
  // A scripted run (a frame count, a screenshot, or no window) steps a fake clock by --dt so its frames repeat.
  bool scripted = o.frames >= 0 || !o.screenshot.empty() || !view.window;
  auto fake = FixedFrameClock();
  std::shared_ptr<Clock> clock =
      scripted && !o.realtime ? std::shared_ptr<Clock>(fake) : std::make_shared<SystemClock>();
  frontend::FrontEnd frontEnd(view);
  // In a window, links open in the browser and a shared replay in the file manager.
  Application::Facts().openUrlsOnDesktop = frontEnd.mode() == frontend::FrontEndMode::Window;
  if (frontEnd.mode() != frontend::FrontEndMode::Window && o.verbose)
    std::fprintf(stderr, "doredazi: no window (%s)\n", frontEnd.whyNotWindow().c_str());
  Session session(o, clock, frontEnd.mode() != frontend::FrontEndMode::Window);
  Engine& eng = session.engine();
  frontend::LoopOptions loop;
  // Offscreen there is no window to close: the headless runner's default length.
  loop.frames = o.frames >= 0 ? o.frames : (view.window ? -1 : 600);
  loop.pace = !scripted || o.realtime;
  loop.stats = o.stats;
  loop.screenshot = o.screenshot;
  int code = frontend::RunLoop(frontEnd, loop, [&] {
    if (clock == fake) {
      fake->Advance(o.dt);
      eng.Frame(o.dt);
    } else {
      eng.FrameRealtime();
    }
  });
  return code ? code : Application::Facts().exitCode;
}

}  // namespace app
