#include "app/Runner.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <cstdlib>
#include <thread>

#include "app/Autoplay.h"
#include "app/PlayTestsRun.h"
#include "app/ScreenshotMoment.h"
#include "app/ScriptedAdViewer.h"
#include "app/Session.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SaveReport.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "frontend/FramePacer.h"
#include "frontend/FrontEnd.h"
#include "platform/RemoteConfigService.h"

namespace app {
namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// A configuration server file that cannot serve is worth a line even
// without --verbose: the start-up then finds the server out of reach.
void ReportRemoteConfigFile(const Options& o) {
  if (o.remoteConfig.empty()) return;
  std::string problem = platform::RemoteConfigService::ServerFileProblem(o.remoteConfig);
  if (!problem.empty())
    std::fprintf(stderr, "doredazi: --remote-config %s: %s; the configuration server counts as out of reach\n",
                 o.remoteConfig.c_str(), problem.c_str());
}

// The screenshot's moment: the one asked for, else with --autoplay the
// decision of the last kick, else the last frame.
ScreenshotMoment MomentOf(const Options& o) {
  if (o.screenshotAt) return *o.screenshotAt;
  if (o.autoplay > 0) return {ScreenshotMoment::Kind::LastKick, o.autoplay};
  return {};
}

int RunSession(const Options& o, const RunEnvironment& environment);

}  // namespace

RunEnvironment RunEnvironment::Machine() {
  return {std::make_shared<engine::SystemClock>(),
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }};
}

bool WantsFrontEnd(const Options& o) {
  return (HasDisplay() && !o.headless) || !o.screenshot.empty() || o.stats;
}

int Run(const Options& o, const RunEnvironment& environment) {
  int code = RunSession(o, environment);  // the session's last saves are made as it ends
  return code ? code : engine::SaveReport::FailureCount() ? kSavesFailedExitCode : 0;
}

namespace {

int RunSession(const Options& o, const RunEnvironment& environment) {
  using namespace engine;
  std::optional<PlayTestsRun> playTests = o.playTests.empty() ? std::nullopt : PlayTestsRun::Read(o.playTests);
  if (!o.playTests.empty() && !playTests) return 2;
  frontend::FrontEndOptions view;
  view.window = HasDisplay() && !o.headless;
  view.draw = WantsFrontEnd(o);
  frontend::FrontEnd frontEnd(view);
  const bool window = frontEnd.mode() == frontend::FrontEndMode::Window;
  // In a window, links open in the browser and a shared replay in the file manager.
  Application::Facts().openUrlsOnDesktop = window;
  if (view.window && !window && o.verbose)
    std::fprintf(stderr, "doredazi: no window (%s)\n", frontEnd.whyNotWindow().c_str());
  ReportRemoteConfigFile(o);

  // Fixed frames of --dt on a fake clock, so a run repeats; the wall clock
  // for --realtime and for a window that no script drives.
  const bool wallTime = o.realtime || (window && o.frames < 0 && o.screenshot.empty() && o.autoplay == 0);
  auto fake = FixedFrameClock(*environment.wallClock);
  std::shared_ptr<Clock> clock = wallTime ? environment.wallClock : std::shared_ptr<Clock>(fake);
  Session session(o, clock, !window);
  Engine& eng = session.engine();
  if (window && !frontEnd.whyNoSound().empty()) {
    Debug::LogWarning("Playing without sound: " + frontEnd.whyNoSound());
    std::fputs("doredazi: no audio device: sound off\n", stderr);
  }
  if (o.autoplay > 0) Autoplay::Begin(o.autoplay);
  // Full-screen ads close by script where no player sees them, or where the script plays.
  if (!window || o.autoplay > 0) ScriptedAdViewer::Begin();
  if (playTests) playTests->Launch();

  ScreenshotWatch watch(MomentOf(o));
  frontend::FramePacer pacer(environment.wallClock, environment.sleep);
  frontend::LoopOptions loop;
  // An autoplay run ends when its player quits, play tests when their list is
  // done (each of their waits is bounded); offscreen there is no window to
  // close: the default length.
  loop.frames = o.autoplay > 0 || playTests ? -1 : (o.frames >= 0 ? o.frames : (window ? -1 : 600));
  loop.pace = wallTime;
  loop.pacer = &pacer;
  loop.stats = o.stats;
  loop.screenshot = o.screenshot;
  if (MomentOf(o).kind != ScreenshotMoment::Kind::LastFrame) {
    loop.screenshotDue = [&] { return watch.Due(); };
    loop.screenshotMoment = MomentOf(o).Describe();
  }
  int code = frontend::RunLoop(frontEnd, loop, [&] {
    if (wallTime) {
      eng.FrameRealtime();
    } else {
      fake->Advance(o.dt);
      eng.Frame(o.dt);
    }
    if (!o.untilScene.empty() && SceneManager::GetActiveScene().name() == o.untilScene)
      Application::Quit();
  });
  if (!window)
    std::printf("frames=%lld time=%.3f scene=%s\n", static_cast<long long>(Time::frameCount()),
                static_cast<double>(Time::time()), SceneManager::GetActiveScene().name().c_str());
  std::fflush(stdout);  // a watcher of the output sees the end before the teardown
  if (playTests && !code) return playTests->ExitCode();
  return Application::Facts().exitCode ? Application::Facts().exitCode : code;
}

}  // namespace

}  // namespace app
