/*
 * Sets up a complete start-up for tests: static state is cleared, a server file is written, and
 * two scenes are registered, one holding the manager and its helpers, the other a bare main scene.
 * A test sets hooks, scripts or configure first, calls Boot, then runs frames until a condition
 * holds and reads the manager, the dialog or the log. Restart imitates a new process: saved
 * preferences and the clock carry over while the engine and the services' state start anew.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/BuildSettings.h"
#include "core/DDOL.h"
#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/MainThreadDispatcher.h"
#include "core/PingProvider.h"
#include "core/VxFirebaseController.h"
#include "core/VxGameManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/DependencyCheck.h"
#include "platform/DynamicLinks.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicePump.h"
#include "platform/SocialSdk.h"
#include "testkit/EngineFixture.h"

namespace startup_test {

using StandardModule::LoadingStage;
using StandardModule::VxGameManager;
using Status = VxGameManager::RemoteConfigStatus;

// A "_preload" scene with "__app" as the start-up expects it, a main scene
// placeholder, and the stand-in services reset to a reachable server.
class StartupTest : public testkit::EngineTest {
 protected:
  StartupTest() {
    waitForWorkers = true;  // the time lookup's queries run on workers
    engine::Application::Facts().isDebugBuild = true;
    engine::Application::Facts().version = "1.5";
    VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    StandardModule::Hooks() = {};
    platform::ServicePump::Clear();
    platform::DependencyCheck::script() = {};
    platform::SocialSdk::Reset();
    platform::NativeDialogPlatform::Reset();
    platform::DynamicLinks::Reset();
    server = (dataDir / "server.json").string();
    WriteServer(R"({"RemoteConfigSanityCheck": 99})");
    platform::RemoteConfigService::SetServerFile(server);
    platform::RemoteConfigService::SetNetworkAvailable(true);
    platform::RemoteConfigService::ResetDefaultInstance();
    // The scene is built when it is loaded, not here, so a configure set after construction but
    // before Boot still takes effect.
    engine::SceneManager::RegisterScene("_preload", [this] { BuildPreload(); });
    engine::SceneManager::RegisterScene("MainMenu", [] { engine::GameObject::Create("Menu"); });
  }
  ~StartupTest() override {
    platform::RemoteConfigService::SetServerFile("");
    platform::RemoteConfigService::SetNetworkAvailable(true);
    // The tests' hooks capture locals by reference; left in place, they would refer to variables
    // that no longer exist.
    StandardModule::Hooks() = {};
    platform::ServicePump::Clear();
    platform::DynamicLinks::Reset();
  }

  // Replaces the whole file. The temporary stream closes at the end of the statement, so the
  // content is written out before a later fetch reads it.
  void WriteServer(const std::string& json) { std::ofstream(server) << json; }
  platform::RemoteConfigService& service() { return platform::RemoteConfigService::DefaultInstance(); }

  // A new process run on the same data folder.
  void Restart() {
    // The engine goes first and the workers are drained next, so no task is still running when the
    // preferences are saved and read back. Hooks, the dependency script and the server file are
    // left alone and stay in force for the next run.
    eng.reset();
    engine::TaskPool::Drain();
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();
    VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    platform::NativeDialogPlatform::Reset();
    platform::RemoteConfigService::ResetDefaultInstance();
    log.Clear();
    eng = std::make_unique<engine::Engine>(engine::Engine::Config{clock});
    // Scenes are registered again for the new engine, or Boot would have nothing to load.
    engine::SceneManager::RegisterScene("_preload", [this] { BuildPreload(); });
    engine::SceneManager::RegisterScene("MainMenu", [] { engine::GameObject::Create("Menu"); });
  }

  // Tests use manager() straight after this call, before any frame has run.
  void Boot() { engine::SceneManager::LoadScene("_preload"); }

  VxGameManager* manager() { return engine::FindObjectOfType<VxGameManager>(); }
  bool InMainScene() { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }

  // Frames until the main scene is active (or the limit); true when reached.
  bool RunToMainScene(int maxFrames = 1200) {
    // The condition is tested before each frame, so no frame runs if the main scene is already
    // active.
    for (int i = 0; i < maxFrames && !InMainScene(); ++i) Frames(1);
    return InMainScene();
  }
  // Gives up silently at the limit, so a caller has to assert the condition it was waiting for.
  void RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
  }

  // The stages in the order the log reported them, repeats folded.
  std::vector<int> StageOrder() const {
    // Turns the logged stage names back into their numbers. Only neighbouring repeats are folded:
    // 3, 3, 4, 3 becomes 3, 4, 3, so a return to an earlier stage stays visible. A name that
    // matches none of the numbers 0 to 14 is dropped.
    std::vector<int> order;
    for (auto& line : log.lines()) {
      const std::string prefix = "Current stage: ";
      if (line.message.rfind(prefix, 0) != 0) continue;
      std::string name = line.message.substr(prefix.size());
      for (int s = 0; s <= 14; ++s)
        if (name == StandardModule::LoadingStageName(static_cast<LoadingStage>(s)) &&
            (order.empty() || order.back() != s))
          order.push_back(s);
    }
    return order;
  }

  const platform::OpenDialogInfo* Dialog() { return platform::NativeDialogPlatform::Top(); }

  // Runs each time the preload scene is built, after a Restart too, so whatever it captures must
  // live that long.
  std::function<void(VxGameManager&)> configure;
  std::string server;

 private:
  void BuildPreload() {
    engine::GameObject* app = engine::GameObject::Create("__app");
    app->setTag("App");
    app->AddComponent<StandardModule::DDOL>()->uniqueTagForThisDDOL = "App";
    app->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
    app->AddComponent<StandardModules::DeviceInfo::PingProvider>();
    app->AddComponent<StandardModule::VxFirebaseController>();
    // Added last, so the components it works with are already on the object when it is created.
    auto* m = app->AddComponent<VxGameManager>();
    m->nextLevelName = "MainMenu";
    // Runs after the manager's creation and before its first frame, so it can change fields but
    // not what creation has already done.
    if (configure) configure(*m);
  }
};

}  // namespace startup_test
