#pragma once
#include <string>
#include <vector>

#include "core/FrameworkHooks.h"
#include "core/MainThreadDispatcher.h"
#include "core/VxGameManager.h"
#include "data/analytics/PlayerStat.h"
#include "engagement/AppEngagement.h"
#include "engagement/achievements/AchievementManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/AttributionSdk.h"
#include "platform/GameServices.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/ServicePump.h"
#include "testkit/EngineFixture.h"

namespace engagement_test {

// A fresh engine with the dispatcher, the engagement modules' state of a new
// run, and, when asked, an application manager that holds values only (it
// runs no start-up).
class EngagementTest : public testkit::EngineTest {
 protected:
  EngagementTest() {
    engine::Application::Facts().isDebugBuild = true;
    engine::Application::Facts().version = "2.4";
    Fresh();
    auto* app = engine::GameObject::Create("app");
    app->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
  }
  ~EngagementTest() override {
    Frames(1);  // leaves the shared dispatcher queue empty
    Fresh();
  }
  static void Fresh() {
    StandardModule::VxGameManager::ResetStaticState();
    StandardModule::Hooks() = {};
    AppEngagement::Reset();
    AppEngagement::RegisterTemplates();
    StandardModules::Social_Platform_Plugin::Scripts::AchievementManager::ResetState();
    platform::GameServices::Reset();
    platform::NativeDialogPlatform::Reset();
    platform::ServicePump::Clear();
    platform::AttributionSdk::Reset();
  }

  StandardModule::VxGameManager& Manager() {
    if (!manager_) {
      auto* object = engine::GameObject::Create("__app");
      manager_ = object->AddComponent<StandardModule::VxGameManager>();
      manager_->setEnabled(false);
    }
    return *manager_;
  }

  // Events sent so far, as the attribution SDK got them: name and payload.
  static std::vector<platform::AttributionSdk::Event> Sent(const std::string& name) {
    std::vector<platform::AttributionSdk::Event> out;
    for (const auto& sent : platform::AttributionSdk::Events())
      if (sent.name == name) out.push_back(sent);
    return out;
  }

 private:
  engine::Ref<StandardModule::VxGameManager> manager_;
};

}  // namespace engagement_test
