#pragma once
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "data/AndroidANRInfo.h"
#include "data/diagnostics/VxDebug.h"
#include "data/TelemetrySettings.h"
#include "engine/GameObject.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/CrashReporter.h"
#include "platform/EngineAnalytics.h"
#include "platform/ServicePump.h"
#include "testkit/EngineFixture.h"

// Each analytics parameter as text: its name, its type and its value.
inline std::vector<std::string> Describe(const std::vector<platform::AnalyticsService::Parameter>& params) {
  std::vector<std::string> out;
  for (auto& p : params)
    out.push_back(std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>)
            return p.name + " text " + v;
          else if constexpr (std::is_same_v<T, int64_t>)
            return p.name + " long " + std::to_string(v);
          else
            return p.name + " double " + std::to_string(v);
        },
        p.value));
  return out;
}

// The stand-in services emptied, the breadcrumbs cleared, and an application
// manager to add as the delivery reads it. The device id is "KA1234567".
class TelemetryTest : public testkit::EngineTest {
 protected:
  using Status = StandardModule::VxGameManager::RemoteConfigStatus;

  TelemetryTest() {
    engine::AppFacts& facts = engine::Application::Facts();
    facts.isDebugBuild = true;  // keeps the log on when the manager wakes
    facts.deviceUniqueIdentifier = "1234567";
    facts.version = "1.5";
    StandardModule::VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    StandardModule::Hooks() = {};
    platform::ServicePump::Clear();
    platform::AnalyticsService::Reset();
    platform::AttributionSdk::Reset();
    platform::EngineAnalytics::Reset();
    platform::CrashReporter::Reset();
    StandardModule::AndroidANRInfo::Instance().Clear();
    StandardModules::VxDebug::Reset();
    StandardModule::TelemetrySettings::Override({});  // no cloud-function address, no call files
  }
  ~TelemetryTest() override {
    StandardModule::TelemetrySettings::Reset();
    StandardModule::Hooks() = {};
    platform::ServicePump::Clear();
    StandardModule::FirebaseInitializer::Reset();
  }

  // The manager with remote configuration at `status` (its first frame has
  // run) and an experiment tag.
  StandardModule::VxGameManager* AddManager(Status status = Status::Success) {
    auto* manager = engine::GameObject::Create("__app")->AddComponent<StandardModule::VxGameManager>();
    engine::DontDestroyOnLoad(manager->gameObject());
    Frames(1);
    manager->remoteConfigInitialized = status;
    manager->SanityCheck = 99;  // as read from a good configuration
    manager->rConfigInfo = "_A_1_B_0";
    return manager;
  }

  static std::vector<std::string> AnalyticsNames() {
    std::vector<std::string> names;
    for (auto& e : platform::AnalyticsService::Events()) names.push_back(e.name);
    return names;
  }
};
