#pragma once
#include <string>
#include <vector>

#include "core/DDOL.h"
#include "core/VxGameManager.h"
#include "data/analytics/PlayerStat.h"
#include "engagement/GameAdManager.h"
#include "engagement/ads/RandomVxAdPrefab.h"
#include "engagement/ads/VxAdHosts.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/CrashReporter.h"
#include "platform/ServicePump.h"
#include "platform/ViewIntent.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/HeaderBiddingSdk.h"
#include "testkit/EngineFixture.h"

namespace ads_test {

using platform::ads::AdMediationSdk;
using platform::ads::HeaderBiddingSdk;
using platform::ads::MediationScript;
using Load = MediationScript::Load;
using Assets::Scripts::Ads::GameAdManager;
using StandardModule::PlayerStat;
using StandardModule::VxGameManager;

// An application manager whose start-up stages stand still, the stand-in
// SDKs with every load filled at a known latency, and the house-ad hosts.
class AdsTest : public testkit::EngineTest {
 protected:
  AdsTest() {
    engine::Application::Facts().isDebugBuild = true;  // the log stays on
    VxGameManager::ResetStaticState();
    platform::ServicePump::Clear();
    platform::ViewIntent::Reset();
    AdMediationSdk::Reset();
    HeaderBiddingSdk::Reset();
    platform::AttributionSdk::Reset();
    platform::AnalyticsService::Reset();
    platform::CrashReporter::Reset();
    RandomVxAdPrefab::AdInstances().clear();
    MediationScript& s = AdMediationSdk::script();
    s.initLatencySeconds = 0.5;
    s.loadLatencySeconds = 1;
    s.fillRate = 1;
    s.loadFailureRate = 0;
    HeaderBiddingSdk::script().latencySeconds = 0.2;
    RegisterVxAdHosts();
    engine::GameObject* app = engine::GameObject::Create("__app");
    app->AddComponent<StandardModule::DDOL>();
    manager = app->AddComponent<VxGameManager>();
    manager->setEnabled(false);  // the start-up is not under test
  }
  ~AdsTest() override {
    platform::ServicePump::Clear();
    AdMediationSdk::Reset();
    HeaderBiddingSdk::Reset();
    platform::ViewIntent::Reset();
  }

  GameAdManager& ads() { return *GameAdManager::Instance(); }
  // The house-ad experiment switched on for this installation.
  void UseHouseAds() {
    manager->UseVxAds = true;
    VxGameManager::experimentKeys["USEVXADSAB"] = "A";
    VxGameManager::experimentValues["A"] = static_cast<int>(VxGameManager::VxAdsAB::FirstSession120Seconds);
  }
  // A later run of the application: the first run is over.
  void NotFirstRun() { engine::PlayerPrefs::SetInt("firstSession", 0); }
  // Woken as the start-up's ad stage does, and run until the SDK has started
  // and its first loads are in.
  void WakeAndSettle(int* woken = nullptr) {
    ads().WakeUp([woken] {
      if (woken) ++*woken;
    });
    Seconds(3);
  }

  // The events as the attribution service received them.
  std::vector<platform::AttributionSdk::Event> Sent(const std::string& name) const {
    std::vector<platform::AttributionSdk::Event> out;
    for (const auto& e : platform::AttributionSdk::Events())
      if (e.name == name) out.push_back(e);
    return out;
  }

  VxGameManager* manager = nullptr;
};

}  // namespace ads_test
