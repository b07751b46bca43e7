/*
 * Builds the first scenes and ties the core's hooks to the modules that do the work.
 * InstallStartup comes first: it stores the options, sets the network state and fills the hooks.
 * RegisterStartupScenes then only names the builders, which run when their scene is loaded;
 * BuildPreload reads the stored options at that point and puts the long-lived components on one
 * object, "__app".
 */
#include "app/StartupScenes.h"

#include "app/DebugPanel.h"
#include "app/LoadingScreen.h"
#include "core/BuildSettings.h"
#include "core/DDOL.h"
#include "core/DevPreLoad.h"
#include "core/FrameworkHooks.h"
#include "core/MainThreadDispatcher.h"
#include "core/PingProvider.h"
#include "core/Splash.h"
#include "core/FrameRateController.h"
#include "core/VxFirebaseController.h"
#include "core/VxFirebaseDynamicLinks.h"
#include "data/AndroidANRInfo.h"
#include "data/analytics/PlayerStat.h"
#include "data/TelemetrySettings.h"
#include "data/assets/AssetManager.h"
#include "data/diagnostics/PreemptANRs.h"
#include "data/diagnostics/VxDebug.h"
#include "data/networking/VxNetworkUtils.h"
#include "data/vxfiles/FileSave.h"
#include "engagement/AppEngagement.h"
#include "engagement/GameAdManager.h"
#include "engagement/achievements/AchievementManager.h"
#include "engagement/ads/GameLinking.h"
#include "engagement/ads/VxAdHosts.h"
#include "engagement/NativeDialog.h"
#include "engagement/NotificationsManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/MatchServices.h"
#include "game/UserData.h"
#include "game/VxGameManager.h"
#include "game/leaderboard/DoredaziLeaderBoardController.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/CrashReporter.h"
#include "platform/DynamicLinks.h"
#include "platform/EngineAnalytics.h"
#include "platform/RemoteConfigService.h"
#include "platform/net/NetworkAccess.h"

namespace app {
namespace {

// Carries the options from InstallStartup to BuildPreload, which as a scene builder takes no
// arguments. Being a local static, it is made at first use and does not depend on the order of
// other globals.
StartupOptions& Settings() {
  static StartupOptions options;
  return options;
}

// Puts the application-wide services on "__app" and then hands the game's manager its settings and
// the loading screen to draw on. A component that must outlast the scenes belongs on this object.
void BuildPreload() {
  engine::GameObject* appObject = engine::GameObject::Create("__app");
  appObject->setTag("App");
  auto* ddol = appObject->AddComponent<StandardModule::DDOL>();
  ddol->uniqueTagForThisDDOL = "App";
  appObject->AddComponent<standardmodules::Utils::MainThreadDispatcher>();
  appObject->AddComponent<StandardModules::DeviceInfo::PingProvider>();
  appObject->AddComponent<standardmodules::Notifications::NotificationsManager>();
  appObject->AddComponent<StandardModule::VxFirebaseController>();
  appObject->AddComponent<StandardModule::PreemptANRs>();  // watches the whole run for hangs
  appObject->AddComponent<UserData>();  // the player record lives as long as the application
  // Caps the frame rate and measures it for the analytics records and the hang report.
  appObject->AddComponent<StandardModules::Scripts::FrameRateController>();
  // On "__app", so the menu has last month's ranks on its first visit.
  appObject->AddComponent<DoredaziLeaderBoardController>()->databaseUrl =
      StandardModule::BuildSettings::Get("databaseUrl");
  appObject->AddComponent<AssetManager>();
  // The game's manager sets its ids, tips and links when it is created.
  auto* manager = appObject->AddComponent<VxGameManager>();
  // AddComponent has already created the manager, so these assignments replace whatever it set for
  // the same fields. nextLevelName is "MainMenu" or the --scene that is entered after the
  // start-up.
  manager->allowOfflineMode = Settings().allowOfflineMode;
  manager->nextLevelName = Settings().nextLevelName;
  manager->DynamicLinksHandler = appObject->AddComponent<StandardModules::VxFirebase::VxFirebaseDynamicLinks>();
  // No device is left without ads by default; remote configuration may add models.
  manager->deviceExclusionSettings = std::make_shared<StandardModule::DeviceExclusionInfo>();

  // The manager gets the pieces of this screen so that it can show tips, texts and progress on
  // them; the splash builds a separate copy.
  LoadingScreen screen = LoadingScreen::Build();
  manager->TipText = screen.tip;
  manager->VersionText = screen.version;
  manager->LoadingText = screen.loading;
  manager->ProgressBarBackground = screen.barBackground;
  manager->ProgressBarPercent = screen.barFill;
  // Session turns this fact on for verbose runs and for play tests.
  if (engine::Application::isDebugBuild()) BuildDebugPanel();
}

// The splash shows the same screen, still empty, until "_preload" takes over.
void BuildSplash() {
  engine::GameObject::Create("Splash")->AddComponent<Splash>();
  LoadingScreen screen = LoadingScreen::Build();
  // Just the version and the loading text are filled in; tip and bar stay as Build leaves them.
  screen.version->setText("v" + engine::Application::version());
  screen.loading->setText("Loading ...");
}

// What the game sent to each stand-in service, one JSON line per call, in
// the files the build settings name under the data folder.
void CopyServiceCallsToFiles() {
  // The pairs below hold references to the strings in `settings`, so it has to remain a named
  // local until the loop has finished.
  const StandardModule::TelemetrySettings settings = StandardModule::TelemetrySettings::Current();
  const std::pair<const std::string&, platform::CallLog*> logs[] = {
      {settings.analyticsCallsFile, &platform::AnalyticsService::Calls()},
      {settings.engineAnalyticsCallsFile, &platform::EngineAnalytics::Calls()},
      {settings.attributionCallsFile, &platform::AttributionSdk::Calls()},
      {settings.crashReporterCallsFile, &platform::CrashReporter::Calls()},
  };
  // A file setting of "calls.jsonl" with the data folder /data gives /data/calls.jsonl. An empty
  // setting is passed on as an empty name, not as the bare folder.
  for (auto [file, log] : logs) log->WriteTo(file.empty() ? "" : engine::Application::persistentDataPath() + "/" + file);
}

}  // namespace

// Has to run before the first scene is built, because BuildPreload reads the stored options and
// the components it creates may call the hooks.
void InstallStartup(const StartupOptions& options) {
  // Stored as a copy: the caller passes a temporary that is gone by the time the scenes are built.
  Settings() = options;
  engine::AppFacts& facts = engine::Application::Facts();
  facts.version = StandardModule::BuildSettings::Get("version", facts.version);
  // Being offline is told in three places: the reachability fact, the remote configuration service
  // and the network access. None of these calls sets the others, so a change to one has to be
  // carried to all three.
  if (options.offline) facts.internetReachability = engine::NetworkReachability::NotReachable;
  platform::RemoteConfigService::SetServerFile(options.remoteConfigFile);
  platform::RemoteConfigService::SetNetworkAvailable(!options.offline);
  platform::net::SetNetworkAccess(options.offline ? platform::net::NetworkAccess::Off
                                                  : platform::net::DefaultNetworkAccess());

  // Needs the final data folder, which Session has set by now.
  CopyServiceCallsToFiles();

  // The hooks let the core call modules it does not include. `hooks` is a reference to the shared
  // set, so each assignment takes effect for the whole program.
  auto& hooks = StandardModule::Hooks();
  using StandardModule::AndroidANRInfo;
  // Instance() is asked on each call instead of being captured, so the hook holds no pointer of
  // its own.
  hooks.newStateEvent = [](const std::string& s) { AndroidANRInfo::Instance().NewStateEvent(s); };
  hooks.startAppStartUp = [] { AndroidANRInfo::Instance().StartAppStartUp(); };
  hooks.endAppStartUp = [] { AndroidANRInfo::Instance().EndAppStartUp(); };
  hooks.logReceived = StandardModules::VxDebug::LogReceived;
  hooks.logReceivedThreaded = StandardModules::VxDebug::LogReceivedThreaded;
  hooks.yeetMessageToAlertsChannel = StandardModules::Networking::VxNetworkUtils::YeetMessageToAlertsChannel;
  hooks.openDialog = [](const std::string& t, const std::string& m, const std::string& b, std::function<void()> a) {
    StandardModule::NativeDialog::OpenDialog(t, m, b, std::move(a));
  };
  hooks.openDialogFormatted = [](const std::string& t, const std::string& tf, const std::string& m,
                                 const std::string& mf, const std::string& b, std::function<void()> a) {
    StandardModule::NativeDialog::OpenDialogFormatted(t, tf, m, mf, b, std::move(a));
  };
  // The core gets the manager through its service interface and need not know the concrete type.
  hooks.notificationsManagerOf = [](engine::GameObject* go) -> standardmodules::Notifications::NotificationsService* {
    return go->GetComponent<standardmodules::Notifications::NotificationsManager>();
  };
  // Packs the loose strings into a PlayerStat, which does the sending; the core thus needs no
  // analytics types.
  hooks.sendAnalyticsEvent = [](const std::string& eventName, const std::string& counter, const std::string& type) {
    StandardModule::PlayerStat stat;
    stat.counter = counter;
    stat.type = type;
    stat.SendEvent(eventName);
  };
  hooks.flushSaveQueue = [] { VxFiles::FileSave::FlushSaveQueue(); };
  hooks.assetBundlesReady = [] { return AssetManager::AssetBundlesReady(); };
  // `done` travels on to the ad manager, which takes it over by move. Without an ad manager the
  // hook returns at once and `done` is not called.
  hooks.adManagerWakeUp = [](std::function<void()> done) {
    auto* ads = Assets::Scripts::Ads::GameAdManager::Instance();
    if (!ads) return;
    // Connected before WakeUp, so no ad can finish before the match is listening.
    MatchServices::ConnectAdManager(*ads);  // the rewarded ad's outcome reaches the match
    ads->WakeUp(std::move(done));
  };
  hooks.startAdSdk = [] {
    // Does nothing when there is no ad manager.
    if (auto* ads = Assets::Scripts::Ads::GameAdManager::Instance()) ads->StartAdSdk();
  };
  hooks.handleTouch = [](float x, float y) { GameLinking::HandleTouch({x, y}); };
  RegisterVxAdHosts();
  // Makes a new gate on each call and puts it in place of an earlier one. The two hooks below work
  // through Gate(), so this one belongs before them.
  hooks.createRateGate = [] { AppEngagement::Get().RateChecker = std::make_unique<RateGate>(); };
  hooks.updateRateParms = [] { AppEngagement::Get().Gate().UpdateRateParms(); };
  hooks.rateAskLater = [] { AppEngagement::Get().Gate().AskLater(); };
  hooks.vxAuthenticate = [] { StandardModules::Social_Platform_Plugin::Scripts::AchievementManager::VxAuthenticate({}); };
  hooks.loadQuestRewards = [] { AppEngagement::Get().vxQuestRewards.Load(); };
  AppEngagement::RegisterTemplates();
  // Held by the service until the manager subscribes its receiver.
  if (!options.link.empty()) platform::DynamicLinks::Receive(options.link);
}

// "Splash" is registered before "_preload" because the first scene is the one a run starts with.
void RegisterStartupScenes() {
  engine::SceneManager::RegisterScene("Splash", BuildSplash);
  engine::SceneManager::RegisterScene("_preload", BuildPreload);
  // A main menu that is already registered is left alone. Otherwise a bare scene takes the name,
  // so that the default next level can be loaded.
  if (!engine::SceneManager::IsRegistered("MainMenu"))
    engine::SceneManager::RegisterScene("MainMenu", [] {
      engine::GameObject::Create("DevPreLoad")->AddComponent<DevPreLoad>();
      engine::GameObject::Create("MainMenuPlaceholder");
    });
}

}  // namespace app
