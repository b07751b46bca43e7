#include <fstream>
#include <functional>
#include <string>

#include "app/Scenes.h"
#include "app/StartupScenes.h"
#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "data/AndroidANRInfo.h"
#include "engagement/GameAdManager.h"
#include "engagement/ads/RandomVxAdPrefab.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/MatchServices.h"
#include "game/menu/Mainmenu.h"
#include "game/shooting/GoalDetermine.h"
#include "game/ui/UIController.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicePump.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ads/HeaderBiddingSdk.h"
#include "testkit/EngineFixture.h"

namespace {

using platform::ads::AdMediationSdk;
using StandardModule::VxGameManager;
using StandardModules::Ads::VxAdType;

// The whole program as a player meets it: the start-up with its ad stage,
// the menu, and the game scene with its ad calls, over the mediation stand-in
// (every load filled).
class AdsInTheGameTest : public testkit::EngineTest {
 protected:
  AdsInTheGameTest() {
    engine::Application::Facts().isDebugBuild = true;
    VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    platform::NativeDialogPlatform::Reset();
    StandardModule::AndroidANRInfo::Instance().Clear();
    AdMediationSdk::Reset();
    platform::ads::HeaderBiddingSdk::Reset();
    RandomVxAdPrefab::AdInstances().clear();
    MatchServices::Reset();
    auto& script = AdMediationSdk::script();
    script.fillRate = 1;
    script.loadFailureRate = 0;
  }
  ~AdsInTheGameTest() override {
    StandardModule::Hooks() = {};
    platform::RemoteConfigService::SetServerFile("");
    platform::ServicePump::Clear();
    AdMediationSdk::Reset();
  }

  // Boots with `remoteConfig` as the configuration server's answer and runs
  // to the menu.
  void BootToTheMenu(const std::string& remoteConfig) {
    const std::string server = (dataDir / "server.json").string();
    std::ofstream(server) << remoteConfig;
    app::InstallStartup({server, false, false});
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(Until([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 1200));
    Frames(2);  // the ad stage follows the menu's activation
  }
  // The menu's play button, then the game scene up with its first run started.
  void Play() {
    auto* menu = engine::FindObjectOfType<Mainmenu>();
    ASSERT_NE(menu, nullptr);
    menu->Play();
    ASSERT_TRUE(Until([] { return engine::SceneManager::GetActiveScene().name() == "Main" && UIController::Instance; },
                      600));
    Frames(5);
  }
  bool Until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
  // A tap in the middle of the screen, as the continue screen takes it.
  void TapTheScreen() {
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, {270, 480}});
    Frames(1);
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, {270, 480}});
    Frames(1);
  }
  static bool AdvanceOffered() {
    engine::GameObject* button = engine::GameObject::Find("Advance Button");
    return button && button->activeInHierarchy();
  }
  static RandomVxAdPrefab* HouseFullScreen() { return RandomVxAdPrefab::Registered(VxAdType::VxInterstitial); }
  static bool AnyFullScreenAd() {
    RandomVxAdPrefab* house = HouseFullScreen();
    return AdMediationSdk::ShownFullScreen().has_value() || (house && house->currentAd);
  }
  static int Goals() { return GoalDetermine::Instance ? GoalDetermine::Instance->goals : -1; }
};

// The house ads' experiment, switched on for this installation.
constexpr const char* kHouseAdsOn = R"({
  "RemoteConfigSanityCheck": 99,
  "UseVxAds": true,
  "experimentMapping": "[{\"experiment\": \"A\", \"description\": \"house ads\", \"stringname\": \"useVxAdsAB\"}]",
  "useVxAdsAB": 1
})";

TEST_F(AdsInTheGameTest, AFirstSessionOffersTheAdvanceAsTheHouseAdAndClosingItAdvancesToGoalSeven) {
  engine::PlayerPrefs::SetInt("HS", 9);  // a best score above six earns the offer
  BootToTheMenu(kHouseAdsOn);
  RandomVxAdPrefab* banner = RandomVxAdPrefab::Registered(VxAdType::VxBanner);
  ASSERT_TRUE(banner && banner->currentAd) << "the house banner of a first session";
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 0) << "the network waits for the house banner's window";

  Play();
  ASSERT_TRUE(AdvanceOffered()) << "the rewarded advance offer at the start of the run";
  EXPECT_EQ(Goals(), 0);
  engine::GameObject::Find("Advance Button")->GetComponent<engine::Button>()->onClick();
  Frames(2);
  RandomVxAdPrefab* house = HouseFullScreen();
  ASSERT_TRUE(house && house->currentAd) << "the house full-screen ad stands in for the rewarded one";
  EXPECT_TRUE(house->rewarded);
  EXPECT_FALSE(AdMediationSdk::ShownFullScreen().has_value());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("vxinterstitialsleft"), -1);

  house->closeButton->onClick();
  Frames(2);
  EXPECT_FALSE(house->currentAd);
  EXPECT_EQ(Goals(), 7) << "the reward advanced the run";
  EXPECT_EQ(UIController::Instance->CurrentScoreText(), "7");
  EXPECT_FALSE(AdvanceOffered());

  // The next run's offer goes to the network: the one house full-screen ad is spent.
  EXPECT_FALSE(Assets::Scripts::Ads::GameAdManager::Instance()->DisplayVxInterstitial());
}

TEST_F(AdsInTheGameTest, ALaterSessionShowsAnInterstitialAtGameOverAndNoneOnContinuing) {
  engine::PlayerPrefs::SetInt("firstSession", 0);
  // The rate prompt was shown in an earlier session, so game over falls to the interstitial.
  engine::PlayerPrefs::SetInt("IsRateDialogShownAfterInstallation", 1);
  BootToTheMenu(kHouseAdsOn);
  EXPECT_EQ(AdMediationSdk::InitializeCount(), 1);
  EXPECT_FALSE(RandomVxAdPrefab::Registered(VxAdType::VxBanner)) << "no house ads after the first session";
  Seconds(15);  // past the spacing that runs from the manager's start
  ASSERT_TRUE(AdMediationSdk::ShownBanner().has_value()) << "the network's banner";
  Play();
  EXPECT_FALSE(AdvanceOffered()) << "no best score above six: no offer";
  ASSERT_TRUE(MatchServices::Get().IsInterstitialLoaded());

  log.Clear();
  GoalDetermine::EventFinishShoot(false, Area::None);
  Seconds(1);
  ASSERT_TRUE(UIController::Instance->IsContinueScreenShown());
  TapTheScreen();
  Seconds(3);
  EXPECT_FALSE(UIController::Instance->IsContinueScreenShown());
  EXPECT_FALSE(AnyFullScreenAd()) << "continuing is free and shows no ad";
  EXPECT_FALSE(log.Contains("Starting virtual showLoadedInsterstitials.."));

  GoalDetermine::EventFinishShoot(false, Area::None);
  Seconds(2);
  ASSERT_TRUE(UIController::Instance->IsGameOverShown());
  auto shown = AdMediationSdk::ShownFullScreen();
  ASSERT_TRUE(shown.has_value()) << "the interstitial after game over";
  EXPECT_EQ(shown->kind, platform::ads::AdKind::Interstitial);
}

}  // namespace
