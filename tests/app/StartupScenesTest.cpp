#include "app/StartupScenes.h"

#include <fstream>

#include "core/FirebaseInitializer.h"
#include "core/FrameworkHooks.h"
#include "core/ScreenLabel.h"
#include "core/VxGameManager.h"
#include "data/AndroidANRInfo.h"
#include "engagement/GameAdManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/RemoteConfigService.h"
#include "platform/ServicePump.h"
#include "testkit/EngineFixture.h"

namespace {

using StandardModule::VxGameManager;

class StartupScenesTest : public testkit::EngineTest {
 protected:
  StartupScenesTest() {
    engine::Application::Facts().isDebugBuild = true;
    VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    platform::NativeDialogPlatform::Reset();
    AndroidANRInfo::Instance().Clear();
  }
  ~StartupScenesTest() override {
    StandardModule::Hooks() = {};
    platform::RemoteConfigService::SetServerFile("");
    platform::RemoteConfigService::SetNetworkAvailable(true);
  }
  void Start(const app::StartupOptions& options) {
    app::InstallStartup(options);
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterStartupScenes();
    engine::SceneManager::LoadScene(0);
  }
  bool RunToMainMenu(int frames = 1200) {
    for (int i = 0; i < frames && engine::SceneManager::GetActiveScene().name() != "MainMenu"; ++i) Frames(1);
    return engine::SceneManager::GetActiveScene().name() == "MainMenu";
  }
};

TEST_F(StartupScenesTest, SplashBootsToTheMainMenuWithTheShippedConfiguration) {
  Start({});
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Splash");
  ASSERT_TRUE(RunToMainMenu());
  auto* manager = engine::FindObjectOfType<VxGameManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->CurrentVersion, "1.0") << "from the build settings";
  EXPECT_EQ(manager->appsFlyerKey.size(), 22u);
  EXPECT_EQ(manager->remoteConfigInitialized, VxGameManager::RemoteConfigStatus::Success);
  auto* version = engine::GameObject::Find("LoadingScreen/Version");
  EXPECT_EQ(version, nullptr) << "the loading screen went with _preload";
  auto crumbs = AndroidANRInfo::Instance().Breadcrumbs();
  EXPECT_EQ(crumbs.front(), "Awake");
  EXPECT_NE(std::find(crumbs.begin(), crumbs.end(), "startKDone"), crumbs.end());
  Frames(2);
  EXPECT_EQ(Assets::Scripts::Ads::GameAdManager::Instance()->startCount, 1);
}

TEST_F(StartupScenesTest, OfflineAllowedReachesTheMainMenu) {
  Start({"", true, true});
  ASSERT_TRUE(RunToMainMenu());
  EXPECT_TRUE(engine::FindObjectOfType<VxGameManager>()->IsOfflineMode);
}

TEST_F(StartupScenesTest, OfflineNotAllowedWaitsBehindTheConnectionDialogUntilTheServerIsBack) {
  std::string server = (dataDir / "server.json").string();
  Start({server, false, false});
  for (int i = 0; i < 1200 && !platform::NativeDialogPlatform::Top(); ++i) Frames(1);
  ASSERT_NE(platform::NativeDialogPlatform::Top(), nullptr);
  EXPECT_EQ(platform::NativeDialogPlatform::Top()->message, "Please try again! \nError Code: 100");
  EXPECT_FALSE(RunToMainMenu(120));

  std::ofstream(server) << R"({"RemoteConfigSanityCheck": 99})";
  platform::NativeDialogPlatform::Press(platform::NativeDialogPlatform::Top()->id, 0);
  ASSERT_TRUE(RunToMainMenu(600));
}

}  // namespace
