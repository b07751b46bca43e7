/*
 * Prepares a run in the constructor and winds it down in the destructor. The facts it sets are
 * shared by the whole process, and the start-up and the scene builders read them later, so they
 * come before the engine and the scenes.
 */
#include "app/Session.h"

#include <cstdio>

#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SaveReport.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "platform/notifications/DesktopNotifier.h"

namespace app {

Session::Session(const Options& o, std::shared_ptr<engine::Clock> clock, bool batchMode) {
  using namespace engine;
  AppFacts& facts = Application::Facts();
  // Cleared because an earlier session in the same process may have left its quit request and exit
  // code.
  facts.quitRequested = false;
  facts.exitCode = 0;
  facts.isBatchMode = batchMode;
  // A window session shows notifications on the desktop; other runs only keep them.
  platform::notifications::DesktopNotifier::Enable(!batchMode);
  // Play tests read the log (their own lines, expect-log), which a release build switches off.
  facts.isDebugBuild = o.verbose || !o.playTests.empty();
  // Has to precede InstallStartup, which builds file paths from it.
  if (!o.dataDir.empty()) facts.persistentDataPath = o.dataDir;
  SaveReport::Reset();  // this run's saves
  SaveReport::CheckDataFolder();
  // Asks whether a seed was given, so 0 counts as one.
  if (o.seed) Random::InitState(*o.seed);
  if (o.verbose)
    logListener_ = Log::AddThreadedListener([](const std::string& m, const std::string&, LogType t) {
      const char* tag = t == LogType::Log ? "" : (t == LogType::Warning ? "[warning] " : "[error] ");
      std::fprintf(stderr, "%s%s\n", tag, m.c_str());
    });
  engine_ = std::make_unique<Engine>(Engine::Config{std::move(clock)});
  const bool afterStartUp = EnteredAfterStartUp(o.scene);
  InstallStartup({o.remoteConfig, o.offline, o.allowOfflineMode, o.link, afterStartUp ? o.scene : "MainMenu"});
  RegisterScenes();
  // A scene that needs the start-up also begins at scene 0; its name went to InstallStartup as the
  // next level.
  if (o.scene.empty() || afterStartUp) {
    SceneManager::LoadScene(0);
  } else if (SceneManager::IsRegistered(o.scene)) {
    SceneManager::LoadScene(o.scene);
  } else {
    std::fprintf(stderr, "doredazi: no scene named \"%s\"\n", o.scene.c_str());
    Application::Quit(2);
  }
}

// The quit notice goes out while the engine still exists, and the preferences are saved after it,
// so changes made in answer are kept. The listener goes last and still prints what the earlier
// steps log.
Session::~Session() {
  engine_->SendApplicationQuit();
  engine::PlayerPrefs::Save();
  engine_.reset();
  engine::TaskPool::Drain();
  if (logListener_) engine::Log::RemoveListener(logListener_);
}

std::shared_ptr<engine::FakeClock> FixedFrameClock(const engine::Clock& wall) {
  return std::make_shared<engine::FakeClock>(wall.UtcTicks(), wall.LocalOffsetTicks());
}

}  // namespace app
