#pragma once
#include <functional>
#include <string>

#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicePump.h"
#include "testkit/EngineFixture.h"
#include "testkit/TeamTable.h"

namespace program_test {

// The whole program from its splash on a fresh engine: its start-up and
// scenes, the frames that drive them, and taps as a player makes them.
class ProgramTest : public testkit::EngineTest {
 protected:
  ProgramTest() {
    engine::Application::Facts().isDebugBuild = true;
    StandardModule::VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    platform::NativeDialogPlatform::Reset();
    team_table::Reset();
  }
  ~ProgramTest() override {
    engine::TaskPool::Drain();
    team_table::Reset();
    platform::NativeDialogPlatform::Reset();
    StandardModule::Hooks() = {};
    platform::RemoteConfigService::SetServerFile("");
  }

  void Boot() {
    app::InstallStartup({});
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(0);
  }
  // Frames, with the workers' tasks done between them, until it holds.
  bool Until(const std::function<bool()>& done, int limit = 1500) {
    for (int i = 0; i < limit && !done(); ++i) {
      engine::TaskPool::Drain();
      Frames(1);
    }
    return done();
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
  static void Press(const std::string& path) {
    engine::GameObject* target = engine::GameObject::Find(path);
    ASSERT_TRUE(target) << path;
    target->GetComponent<engine::Button>()->onClick.Invoke();
  }
};

}  // namespace program_test
