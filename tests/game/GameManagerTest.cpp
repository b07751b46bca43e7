/*
 * Takes the real game manager through its start-up against a local HTTP server and checks which
 * team the player gets, when the main-scene load may begin and which values the manager holds
 * after creation. Start builds the "__app" object, points the country lookup at the test's server
 * and steps frames until a country is stored; LoadMainScene then raises the readiness flags and
 * runs the manager's check once. The country code, the lookup settings and the stored preferences
 * outlive "__app", so they are cleared between tests or at each Start.
 */
#include <gtest/gtest.h>

#include "core/FirebaseInitializer.h"
#include "core/Geoloc.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "game/MatchServices.h"
#include "game/TeamFlags.h"
#include "game/UserData.h"
#include "game/VxGameManager.h"
#include "game/menu/Mainmenu.h"
#include "platform/net/HttpClient.h"
#include "testkit/EngineFixture.h"
#include "testkit/HttpTestServer.h"

namespace {

using StandardModules::Scripts::Geoloc;
using StandardModules::Scripts::IpCountrySettings;
using testkit::HttpExchange;
using testkit::HttpReply;

// "__app" with the player record and the game's manager (its stage machine
// held still), whose IP lookup asks a server of the test's own.
class GameManagerTest : public testkit::EngineTest {
 protected:
  GameManagerTest() {
    waitForWorkers = true;
    engine::Application::Facts().isDebugBuild = true;
    StandardModule::VxGameManager::ResetStaticState();
    MatchServices::Reset();
    Geoloc::CountryCode.reset();
    // Start gives the manager this same scene name as its next level, so the two strings must
    // agree for the load to find a scene.
    engine::SceneManager::RegisterScene("MainMenu", [] { engine::GameObject::Create("Menu"); });
  }
  // The lookup settings are static and hold the URLs of this fixture's server, which goes away
  // with the fixture. Left in place, they would send a later test's lookup to a closed port.
  ~GameManagerTest() override {
    IpCountrySettings::Reset();
    Geoloc::CountryCode.reset();
    MatchServices::Reset();
  }

  // The manager comes up on a first start (or with a stored team) and its
  // lookup ends with what the information service says.
  ::VxGameManager* Start(HttpReply country, const std::string& storedTeam = "") {
    // The wait further down ends as soon as any code is present. A code left by the previous table
    // row would end it at once, and the new row would be judged by the old country.
    Geoloc::CountryCode.reset();
    engine::PlayerPrefs::DeleteAll();  // a first start: no team kept from an earlier case
    // The reply is captured by copy because requests arrive after this statement is done. Every
    // target other than "/ip" gets the case's country reply, which is how "/info" is answered.
    server = std::make_unique<testkit::HttpTestServer>(
        [country](const HttpExchange& in) { return in.target == "/ip" ? HttpReply::Text("198.51.100.4\n") : country; });
    IpCountrySettings s;
    s.echoUrl = server->url("/ip");
    s.infoUrl = server->url("/info");
    s.echoTimeoutMs = s.infoTimeoutMs = 300;
    // This has to come before the manager is added, because its creation starts the lookup and
    // would otherwise use the settings in force until then.
    IpCountrySettings::Override(s);
    auto* app = engine::GameObject::Create("__app");
    record = app->AddComponent<UserData>();
    auto* manager = app->AddComponent<::VxGameManager>();
    // Disabling follows creation, so the creation hook has already run and the lookup is under
    // way. What is held back is the per-frame work, which leaves the moment of the load check to
    // the test.
    manager->setEnabled(false);
    manager->nextLevelName = "MainMenu";
    engine::DontDestroyOnLoad(app);
    // A failed lookup also ends the wait, since it shows up later as the country "Error". The
    // limit of 600 frames turns a missing answer into a failed expectation instead of a hang.
    for (int i = 0; i < 600 && !Geoloc::CountryCode; ++i) Frames(1);
    record->Initialize();
    if (!storedTeam.empty()) record->SetNewTeam(storedTeam);
    return manager;
  }
  // The main-scene stage as the start-up runs it.
  void LoadMainScene(::VxGameManager* manager) {
    // Both flags are among the conditions CheckToLoadNextLevel lists when it aborts. With them
    // set, the state of the player record is what remains for a test to vary.
    manager->isInitCalled = true;
    manager->isReadyToLoadNextLevel = true;
    manager->CheckToLoadNextLevel();
  }

  std::unique_ptr<testkit::HttpTestServer> server;
  // Owned by the "__app" object, so it dangles once that object is destroyed and until the next
  // Start assigns it again.
  UserData* record = nullptr;
};

// Each row is a complete start-up. "BR" with a line break is trimmed to BR and gives Brazil, while
// "br" matches no entry and ends in a random team.
TEST_F(GameManagerTest, TheFirstTeamFollowsTheIpCountry) {
  struct Case {
    const char* what;
    HttpReply country;
    const char* storedTeam;
    const char* team;  // none: a random one
    // The log line shows which path chose the team. The name alone could not, as a random pick may
    // also come out as Brazil.
    const char* line;
  } cases[] = {
      {"a country with a team", HttpReply::Text("BR\n"), "", "Brazil", "Got country from IP lookup: BR - 2 - BR"},
      {"another", HttpReply::Text("GB"), "", "England", "Got country from IP lookup: GB - 2 - GB"},
      {"codes compare exactly", HttpReply::Text("br"), "", nullptr, "Didn't find country br in TeamFlags.countries"},
      {"a country without a team", HttpReply::Text("LI"), "", nullptr, "Didn't find country LI in TeamFlags.countries"},
      {"the lookup failed", HttpReply::Text("", 500, "Server Error"), "", nullptr, "Didn't find country Error"},
      {"an empty answer", HttpReply::Text(" \n"), "", nullptr,
       "Couldn't get country from IP lookup, using random team"},
      {"a stored team stays", HttpReply::Text("BR"), "Japan", "Japan", "Loaded UserData.Instance.TeamName = Japan"},
  };
  for (const Case& c : cases) {
    // Without this, a line logged for an earlier row could satisfy the check for this one.
    log.Clear();
    // Together with the preferences wiped in Start, this keeps anything saved for the previous row
    // from being read back as a stored team.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    ::VxGameManager* manager = Start(c.country, c.storedTeam);
    LoadMainScene(manager);
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    std::string team = record->TeamName();
    if (c.team) {
      EXPECT_EQ(team, c.team) << c.what;
    } else {
      // A random pick cannot be predicted, so the check is only that TeamFlags knows the name.
      EXPECT_NE(TeamFlags::GetWcCountry(team), nullptr) << c.what << ": " << team;
    }
    EXPECT_EQ(record->TeamIconIndex(), Mainmenu::GetTeamIndex(team)) << c.what;
    EXPECT_NE(manager->async, nullptr) << c.what << ": the main-scene load started after the choice";
    // The object was marked to survive scene loads, so it has to be destroyed by hand. The extra
    // frame lets the removal take effect before the next row creates another "__app".
    engine::Object::Destroy(record->gameObject());
    Frames(1);
  }
}

TEST_F(GameManagerTest, WithoutALoadedRecordTheLoadWaits) {
  ::VxGameManager* manager = Start(HttpReply::Text("BR"));
  // Start has already initialized the record, so its object and its data exist, as the expected
  // log line shows. This flag alone holds the load back.
  record->isInitialized = false;
  LoadMainScene(manager);
  EXPECT_EQ(manager->async, nullptr);
  EXPECT_TRUE(
      log.Contains("Aborting CheckToLoadNextLevel: isReadyToLoadNextLevel = True, NeedToUpdateGame = False, "
                   "isInitCalled = True, UserData.Instance = __app (UserData), "
                   "UserData.Instance.userDataInfo = UserDataInfo"));
}

TEST_F(GameManagerTest, TheCreationHookFillsInTheGamesValues) {
  ::VxGameManager* manager = Start(HttpReply::Text("BR"));
  EXPECT_EQ(::VxGameManager::Instance(), manager);
  EXPECT_EQ(manager->tips.size(), 7u);
  EXPECT_EQ(manager->tips.front(), "Swipe in mid air for curve!");
  EXPECT_EQ(manager->gameRatingLink, "market://details?id=com.kelvara.doredazi");
  EXPECT_EQ(manager->updateGameLink, manager->gameRatingLink);
  EXPECT_EQ(manager->AppleId, ::VxGameManager::GetAppleId());
  EXPECT_FALSE(manager->prodUrl.empty());
  EXPECT_FLOAT_EQ(manager->androidNotificationIconColor.g, 0.84f);
  EXPECT_TRUE(manager->IsShareThisShotEnabled());
  EXPECT_TRUE(MatchServices::Get().IsShareThisShotEnabled());
  EXPECT_EQ(MatchServices::Get().Environment, "prod");
  const auto& statics = ::VxGameManager::statics();
  // Only the lengths of these two are compared, so their contents may change as long as they keep
  // 32 and 36 characters.
  EXPECT_EQ(statics.FacebookClientToken.size(), 32u) << "from the settings file";
  EXPECT_EQ(statics._amazonBannerUUID.size(), 36u);
  EXPECT_EQ(statics.notificationIconLarge, "notification_large");
  // The values are variants: std::get throws if an entry holds another type and at() throws if the
  // key is absent, so both lines check presence and type as well as the number.
  auto defaults = manager->SetUpFirebaseRemoteConfigDefaultValues();
  EXPECT_EQ(std::get<int64_t>(defaults.at("adsAutoRefreshEnabled")), 1);
  EXPECT_EQ(std::get<int64_t>(defaults.at("RemoteConfigSanityCheck")), 99) << "the base's defaults too";
  EXPECT_TRUE(log.Contains("Found country code: BR")) << "the lookup started when it was created";
}

}  // namespace
