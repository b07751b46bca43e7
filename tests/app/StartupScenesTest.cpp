#include "app/StartupScenes.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/FirebaseInitializer.h"
#include "core/Geoloc.h"
#include "core/FrameworkHooks.h"
#include "core/VxGameManager.h"
#include "data/AndroidANRInfo.h"
#include "data/TelemetrySettings.h"
#include "data/analytics/PlayerStat.h"
#include "data/assets/AssetManager.h"
#include "data/vxfiles/FileLoad.h"
#include "data/vxfiles/FileSave.h"
#include "engagement/AppEngagement.h"
#include "engagement/GameAdManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "game/UserData.h"
#include "game/VxGameManager.h"
#include "core/FrameRateController.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionSdk.h"
#include "platform/CrashReporter.h"
#include "platform/DynamicLinks.h"
#include "platform/EngineAnalytics.h"
#include "platform/HangWatchdog.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/RemoteConfigService.h"
#include "platform/ads/AdMediationSdk.h"
#include "platform/ServicePump.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkAccess.h"
#include "testkit/EngineFixture.h"
#include "testkit/HttpTestServer.h"

namespace {

using StandardModule::VxGameManager;
using StandardModules::Scripts::Geoloc;
using StandardModules::Scripts::IpCountrySettings;

class StartupScenesTest : public testkit::EngineTest {
 protected:
  StartupScenesTest() {
    waitForWorkers = true;  // network queries run on workers
    engine::Application::Facts().isDebugBuild = true;
    // These services keep their state in statics, so without the resets a start would find what
    // the test before it left behind.
    VxGameManager::ResetStaticState();
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    platform::NativeDialogPlatform::Reset();
    StandardModule::AndroidANRInfo::Instance().Clear();
    // Emptied so that a country found by an earlier test cannot answer for this one.
    Geoloc::CountryCode.reset();
  }
  // The IP lookup asks a server of the test's own, which answers `country`.
  std::unique_ptr<testkit::HttpTestServer> CountryServer(const std::string& country) {
    // The lookup takes two steps: the first request gives an address, the second the country for
    // it. The country is captured by value because the server outlives this call. The caller must
    // hold on to the server while the scenes run.
    auto server = std::make_unique<testkit::HttpTestServer>([country](const testkit::HttpExchange& in) {
      return testkit::HttpReply::Text(in.target == "/ip" ? "192.0.2.44" : country + "\n");
    });
    IpCountrySettings s;
    s.echoUrl = server->url("/ip");
    s.infoUrl = server->url("/info");
    // Stays in force until the fixture's destructor resets it.
    IpCountrySettings::Override(s);
    return server;
  }
  // Undoes the overrides that a test or the start-up itself made for the whole process, so that
  // the next test begins with the defaults.
  ~StartupScenesTest() override {
    StandardModule::TelemetrySettings::Reset();
    platform::net::HttpSettings::Reset();
    IpCountrySettings::Reset();
    Geoloc::CountryCode.reset();
    platform::net::SetNetworkAccess(platform::net::DefaultNetworkAccess());
    StandardModule::Hooks() = {};
    platform::RemoteConfigService::SetServerFile("");
    platform::RemoteConfigService::SetNetworkAvailable(true);
  }
  // Registration has to come before the load, which picks the scene by its index. The splash is
  // the active scene as soon as this returns, but start-up goes on only with the frames that
  // follow.
  void Start(const app::StartupOptions& options) {
    app::InstallStartup(options);
    platform::RemoteConfigService::ResetDefaultInstance();
    app::RegisterStartupScenes();
    engine::SceneManager::LoadScene(0);
  }
  // Looks at the scene before each frame, so it stops on the first one in which the menu is
  // active. It returns false if the limit is used up, which some tests expect.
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
  // The list holds only the newest five, so the step searched for below must be among the last
  // that start-up recorded.
  auto crumbs = StandardModule::AndroidANRInfo::Instance().StateEvents();
  EXPECT_EQ(crumbs.size(), 5u) << "the five newest";
  EXPECT_NE(std::find_if(crumbs.begin(), crumbs.end(), [](auto& c) { return c.starts_with("startKDone"); }),
            crumbs.end());
  // Gives the ad stage two frames beyond the menu. The count must then be exactly one, so a second
  // start of the SDK would show as well.
  Frames(2);
  EXPECT_EQ(platform::ads::AdMediationSdk::InitializeCount(), 1) << "the ad stage started the SDK once";
}

TEST_F(StartupScenesTest, TheRunReportsToTheStandInServicesAndCopiesTheirCallsToTheDataFolder) {
  // Reset before the start, so that the events and lines read below come from this run.
  platform::AnalyticsService::Reset();
  platform::CrashReporter::Reset();
  Start({});
  ASSERT_TRUE(RunToMainMenu());
  EXPECT_TRUE(platform::HangWatchdog::IsWatching()) << "the application object watches for hangs";
  engine::Debug::LogError("something broke");
  std::vector<std::string> crashLog;
  // Keeps only the lines that open with this error, as start-up may log others. The one call is
  // expected to give two such lines.
  for (auto& line : platform::CrashReporter::LogLines())
    if (line.starts_with("[E] something broke\n")) crashLog.push_back(line);
  EXPECT_EQ(crashLog.size(), 2u) << "the manager hooked the log to the crash reporter";

  std::make_shared<StandardModule::PlayerStat>(true)->SendEvent("Level Complete");
  Frames(2);
  auto events = platform::AnalyticsService::Events();
  ASSERT_FALSE(events.empty());
  // "Level Complete" goes in, and the level end event comes out as the newest one.
  EXPECT_EQ(events.back().name, platform::AnalyticsService::EventLevelEnd) << "remote configuration succeeded";
  // The calls are written in blocks, so without the flush the newest could still be in memory when
  // the files are read.
  for (auto* calls : {&platform::AnalyticsService::Calls(), &platform::AttributionSdk::Calls(),
                      &platform::EngineAnalytics::Calls()})
    calls->Flush();  // written in blocks, at least once a second
  // A file that is missing gives an empty list, which the checks below then report.
  auto lines = [&](const char* file) {
    std::ifstream in(dataDir / "telemetry" / file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  auto analytics = lines("analytics.jsonl");
  ASSERT_FALSE(analytics.empty());
  // Only the start of the line is compared, which leaves the parameters open.
  EXPECT_TRUE(analytics.back().starts_with(R"({"call":"LogEvent","name":"level_end","parameters":{)"));
  EXPECT_FALSE(lines("attribution.jsonl").empty());
  EXPECT_FALSE(lines("engine_analytics.jsonl").empty());
  EXPECT_FALSE(lines("crash_reporter.jsonl").empty());
}

TEST_F(StartupScenesTest, ABadProbabilityTableInTheConfigurationIsPostedAsAnAlert) {
  waitForWorkers = true;
  // The alert server uses this certificate, and the client is given the same one as its authority
  // file, so the connection can be verified without a public authority.
  testkit::TestCertificate certificate = testkit::TestCertificate::Generate();
  testkit::HttpTestServer alerts([](const testkit::HttpExchange&) { return testkit::HttpReply::Text("ok"); },
                                 certificate);
  platform::net::HttpSettings http;
  http.caFile = certificate.WriteCertificate(dataDir / "ca.pem");
  platform::net::HttpSettings::Override(http);
  // Starts from a copy of the current settings, so that only the address of the cloud functions
  // changes.
  StandardModule::TelemetrySettings telemetry = StandardModule::TelemetrySettings::Current();
  telemetry.cloudFunctionsUrl = alerts.url("");
  StandardModule::TelemetrySettings::Override(telemetry);
  std::string server = (dataDir / "server.json").string();
  // The table is JSON text inside a JSON string. The outer document parses, and only the inner
  // "{not json" fails, so the rest of the configuration still arrives.
  std::ofstream(server) << R"({"RemoteConfigSanityCheck": 99, "EventSendProbabilityJson": "{not json"})";
  Start({server, false, false});
  ASSERT_TRUE(RunToMainMenu());
  Frames(2);
  std::vector<std::string> bodies;
  // Filters by path, as the server answers other requests too and only the alerts are to be
  // counted.
  for (auto& r : alerts.requests())
    if (r.target == "/api/alert") bodies.push_back(r.body);
  // Exactly one: none would mean that the error was lost, two that it was posted again.
  ASSERT_EQ(bodies.size(), 1u);
  std::string message = nlohmann::json::parse(bodies[0])["data"]["message"];
  EXPECT_TRUE(message.starts_with("Error parsing EventSendProbabilityJson {not json: ")) << message;
  EXPECT_TRUE(log.Contains("alert succeeded? True"));
}

TEST_F(StartupScenesTest, LoadingScreenShowsATipTheVersionAndTheCaption) {
  // Stored before the start, since the check at the end is that start-up applies the saved volume.
  engine::PlayerPrefs::SetFloat("SoundVolume", 0.25f);
  Start({});
  // A missing object gives "(none)", so the test fails with a readable text. An object that is
  // found must have a Text component.
  auto text = [](const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<engine::Text>()->text() : std::string("(none)");
  };
  EXPECT_EQ(text("LoadingScreen/Version"), "v1.0") << "the splash shows it too";
  // Stops at _preload and not at the menu, because the loading screen goes away with that scene.
  for (int i = 0; i < 100 && engine::SceneManager::GetActiveScene().name() != "_preload"; ++i) Frames(1);
  Frames(2);
  auto* manager = engine::FindObjectOfType<VxGameManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->tips.size(), 7u);
  // The tip is picked by the program, so whichever of the seven is shown will do.
  EXPECT_NE(std::find(manager->tips.begin(), manager->tips.end(), text("LoadingScreen/Tip")), manager->tips.end());
  EXPECT_EQ(text("LoadingScreen/Version"), "v1.0");
  EXPECT_EQ(text("LoadingScreen/Loading"), "Loading ...");
  EXPECT_NE(manager->notificationsManager.get(), nullptr) << "the service of __app";
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
}

// A remote value that parses but holds a member of another type costs only
// that member: the first start of a version still reaches the menu.
class WronglyTypedRemoteValueTest : public StartupScenesTest, public ::testing::WithParamInterface<const char*> {};

// The configuration must still count as a success and no dialog may be open: a bad member is
// neither a failed fetch nor something to tell the player.
TEST_P(WronglyTypedRemoteValueTest, AFirstStartStillReachesTheMenu) {
  std::string server = (dataDir / "server.json").string();
  std::ofstream(server) << GetParam();
  Start({server, false, false});
  ASSERT_TRUE(RunToMainMenu());
  EXPECT_EQ(engine::FindObjectOfType<VxGameManager>()->remoteConfigInitialized,
            VxGameManager::RemoteConfigStatus::Success);
  EXPECT_EQ(platform::NativeDialogPlatform::Top(), nullptr);
}

// The first six hold JSON text inside a string, where the outer document is sound and the fault
// lies in a member or element further in. The last gives a word for a time and a number for a
// switch directly at the top level.
INSTANTIATE_TEST_SUITE_P(
    Servers, WronglyTypedRemoteValueTest,
    ::testing::Values(
        R"({"RemoteConfigSanityCheck": 99, "experimentMapping": "[{\"experiment\": 2, \"stringname\": \"k\"}]"})",
        R"({"RemoteConfigSanityCheck": 99, "experimentMapping": "[{\"experiment\": \"a\", \"stringname\": 4}]"})",
        R"({"RemoteConfigSanityCheck": 99, "experimentMapping": "[7]"})",
        R"({"RemoteConfigSanityCheck": 99, "RemotePopup": "{\"isActive\": 1}"})",
        R"({"RemoteConfigSanityCheck": 99, "RemotePopup": "{\"title\": false, \"text\": []}"})",
        R"({"RemoteConfigSanityCheck": 99, "EventSendProbabilityJson": "{\"example_event\": \"often\"}"})",
        R"({"RemoteConfigSanityCheck": 99, "timeBetweenInterstitials": "soon", "showLunchNotifs": 3})"));

TEST_F(StartupScenesTest, TheGamesManagerChoosesTheFirstTeamFromTheIpCountry) {
  // Made before the start, so that the lookup already finds the test's addresses.
  auto server = CountryServer("DE");
  Start({});
  ASSERT_TRUE(RunToMainMenu());
  // The leading :: names the game's own class. Without it the name means the one from
  // StandardModule, through the using declaration above, and the cast shows that the object found
  // is of the game's type.
  ASSERT_NE(dynamic_cast<::VxGameManager*>(engine::FindObjectOfType<VxGameManager>()), nullptr);
  EXPECT_EQ(Geoloc::CountryCode, "DE");
  ASSERT_NE(UserData::Instance(), nullptr);
  EXPECT_EQ(UserData::Instance()->TeamName(), "Germany");
  // One request for the address and one for the country, so the lookup ran just once.
  EXPECT_EQ(server->requests().size(), 2u);
}

TEST_F(StartupScenesTest, AnOfflineStartReachesTheMenuOnTheDeviceClockWithoutTouchingTheNetwork) {
  // The server is up and would answer, so an empty request list shows that nothing was asked, not
  // that nothing could be reached.
  auto server = CountryServer("DE");
  Start({"", true, true});
  ASSERT_TRUE(RunToMainMenu());
  EXPECT_TRUE(server->requests().empty()) << "nothing went out";
  EXPECT_EQ(Geoloc::CountryCode, "Error");
  EXPECT_EQ(VxGameManager::TimeUpdateStatus(), VxGameManager::State::Success);
  // The two checks hold the program's time between the device's own and 60 seconds ahead of it.
  EXPECT_LE(VxGameManager::GetUtcNow(), engine::DateTime::UtcNow().AddSeconds(60)) << "the device's clock";
  EXPECT_GE(VxGameManager::GetUtcNow(), engine::DateTime::UtcNow());
  ASSERT_NE(UserData::Instance(), nullptr);
  // With no country there is no team to expect, so the test asks only that one was chosen.
  EXPECT_FALSE(UserData::Instance()->TeamName().empty()) << "a random team";
}

TEST_F(StartupScenesTest, OfflineAllowedReachesTheMainMenu) {
  Start({"", true, true});
  ASSERT_TRUE(RunToMainMenu());
  EXPECT_TRUE(engine::FindObjectOfType<VxGameManager>()->IsOfflineMode);
}

TEST_F(StartupScenesTest, OfflineNotAllowedWaitsBehindTheConnectionDialogUntilTheServerIsBack) {
  // The file is named but not written yet, and its absence stands for a server out of reach.
  std::string server = (dataDir / "server.json").string();
  Start({server, false, false});
  // Ends as soon as a dialog is up, or after 1200 frames without one.
  for (int i = 0; i < 1200 && !platform::NativeDialogPlatform::Top(); ++i) Frames(1);
  ASSERT_NE(platform::NativeDialogPlatform::Top(), nullptr);
  EXPECT_EQ(platform::NativeDialogPlatform::Top()->message, "Please try again! \nError Code: 100");
  // With the dialog left unanswered, 120 more frames must not bring the menu.
  EXPECT_FALSE(RunToMainMenu(120));

  // The file has to be there before the button is pressed, because the press starts the new
  // attempt. The same running program then goes on to the menu without a fresh start.
  std::ofstream(server) << R"({"RemoteConfigSanityCheck": 99})";
  platform::NativeDialogPlatform::Press(platform::NativeDialogPlatform::Top()->id, 0);
  ASSERT_TRUE(RunToMainMenu(600));
}

TEST_F(StartupScenesTest, TheStartUpRegistersTheChannelsAndPlansTheReminders) {
  Start({});
  ASSERT_TRUE(RunToMainMenu());
  // Leaves a second after the menu for the reminders to be planned.
  Seconds(1);
  auto& center = platform::notifications::NotificationCenter::Instance();
  for (const char* channel : {"All Alerts", "id", "Energy", "Event", "Reminder Notification"})
    EXPECT_TRUE(center.GetNotificationChannel(channel)) << channel;
  size_t reminders = 0;
  // Each comparison adds 1 or 0, so this counts the planned notifications with that title and
  // passes over others.
  for (auto& e : center.Scheduled()) reminders += e.Record.Title == "Doredazi";
  EXPECT_EQ(reminders, 7u) << "one a day for each of the seven tips";
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("MISSYOU_NOTIFICATION_ID_7"));
  EXPECT_TRUE(log.Contains("Notifications adding callback for getting the fcm token"));
  EXPECT_FALSE(engine::FindObjectOfType<VxGameManager>()->fcmToken.Get().empty());
  EXPECT_NE(StandardModules::Scripts::FrameRateController::Instance.get(), nullptr);
  // NaN is tested for by itself because an ordinary comparison with it is false.
  EXPECT_FALSE(std::isnan(StandardModules::Scripts::FrameRateController::CurrentFrameRate()));
}

TEST_F(StartupScenesTest, AnExcludedDeviceGetsNoAdSdk) {
  std::string server = (dataDir / "server.json").string();
  // The list is split at the comma and compared without regard to case: "linux pc" excludes the
  // device whose model is "Linux PC".
  std::ofstream(server) << R"({"RemoteConfigSanityCheck": 99, "AdditionalExcludedDevices": "Other Phone, linux pc"})";
  Start({server, false, false});
  ASSERT_TRUE(RunToMainMenu());
  // The same two frames after which the ordinary start has its ad SDK running, so its absence here
  // is not just a matter of being early.
  Frames(2);
  EXPECT_TRUE(log.Contains("Is our device [model:Linux PC, ram:"));
  EXPECT_TRUE(log.Contains(", sdk:33] excluded? True"));
  EXPECT_FALSE(log.Contains("starting GameAdManager"));
}

}  // namespace

TEST_F(StartupScenesTest, TheRunningProgramFlushesTheFileStoreAndHasAnAssetManager) {
  // The queue is static, so entries left by an earlier test are dropped before the start.
  VxFiles::FileSave::SaveQueue().clear();
  Start({});
  ASSERT_TRUE(RunToMainMenu());
  auto* assets = engine::FindObjectOfType<AssetManager>();
  ASSERT_NE(assets, nullptr);
  EXPECT_EQ(assets->gameObject()->name(), "__app");
  // The static instance must be this very object, not a second manager.
  EXPECT_EQ(AssetManager::instance.get(), assets);

  // A save queued during a frame is on disk after that frame's late update.
  VxFiles::FileSave::Save(Constants::FileType::Quests, "{\"quest\":1}");
  Frames(1);
  // An empty queue shows only that the entry was taken off, so the file is also loaded back and
  // its text compared.
  EXPECT_TRUE(VxFiles::FileSave::SaveQueue().empty());
  bool success = false;
  EXPECT_EQ(VxFiles::FileLoad::LoadEncrypted(Constants::FileType::Quests, (dataDir / "user_quests.json").string(),
                                             success),
            "{\"quest\":1}");
}

namespace {

// The shipped assets with a quest-reward catalogue beside them.
std::string AssetsWithACatalogue(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  // Links instead of copies. The targets are made absolute because a relative link would be
  // resolved from the new folder. The shipped folder must hold no catalogue of this name, or the
  // write below would go through the link into it.
  for (const fs::directory_entry& entry : fs::directory_iterator(engine::Application::assetsPath()))
    fs::create_symlink(fs::absolute(entry.path()), folder / entry.path().filename());
  std::ofstream(folder / "VxQuestRewards.json") << R"([{"ID": 0, "Category": 0, "Cost": 0, "TexturePath": ""}])";
  return folder.string();
}

TEST_F(StartupScenesTest, ALinkGivenAtStartAndTheQuestRewardsReachTheRunningProgram) {
  AppEngagement::Reset();
  // The new folder is built from the shipped path first, and only then takes its place. It must be
  // set before the start, as the rewards are loaded when the manager starts.
  engine::Application::Facts().assetsPath = AssetsWithACatalogue(dataDir / "assets");
  // Has both a query and a fragment, which the receiver logs apart: "?team=BR&from=share" as
  // parameters and "#goal" as the deep link.
  const std::string link = "https://doredazi.page.link/kick?team=BR&from=share#goal";
  Start({.link = link});
  EXPECT_FALSE(log.Contains("Received dynamic link")) << "held until the receiver subscribes";
  ASSERT_TRUE(RunToMainMenu());
  // The order matters: once the worker has posted the link, the next frame runs it on the main
  // thread. A frame stepped before that could find nothing to run.
  platform::DynamicLinks::WaitForDeliveries();  // the service's worker re-posts it to the main thread
  Frames(1);
  EXPECT_TRUE(log.Contains("Back on main thread for Firebase dynamic link"));
  EXPECT_TRUE(log.Contains("Received dynamic link " + link));
  EXPECT_TRUE(log.Contains("Dynamic Link parameters: ?team=BR&from=share"));
  EXPECT_TRUE(log.Contains("Dynamic Deep link: #goal"));
  const auto& rewards = AppEngagement::Get().vxQuestRewards;
  // Checked with ASSERT because the next line reads through it.
  ASSERT_TRUE(rewards.Rewards) << "loaded when the manager started";
  EXPECT_EQ(rewards.Rewards->size(), 1u);
  // The single entry has category 0, which the log names as "background".
  EXPECT_TRUE(log.Contains("No activator for reward ID: 0, Category: background, Cost: 0"));
}

}  // namespace
