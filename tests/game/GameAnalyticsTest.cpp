/*
 * Plays one action of the game at a time and compares what the attribution, engine analytics and
 * analytics services receive for it. A table of rows holds the actions with their expected forms,
 * and a table of phases varies how far the services' start-up has come. Every row runs in every
 * phase from freshly reset state, and must give exactly one attribution event and one engine
 * event. The analytics service gets its event only in the phases where remote configuration has
 * succeeded.
 */
#include <functional>
#include <map>

#include "../data/TelemetryFixture.h"
#include "MatchWorld.h"
#include "engine/PlayerPrefs.h"
#include "game/analytics/PlayerStat.h"

namespace {

using platform::AnalyticsService;
using Status = StandardModule::VxGameManager::RemoteConfigStatus;

// The game scene with the application manager beside it, as the running
// program has it: every kind of event the game sends, with what each
// service receives.
class GameAnalyticsTest : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    engine::Application::Facts().isDebugBuild = true;
    // This id comes back split over two parameters in the expected record: "KA12" holds its first
    // two digits and "34567" the rest.
    engine::Application::Facts().deviceUniqueIdentifier = "1234567";
    engine::Application::Facts().version = "1.5";
    // The initializer's state is static and outlasts a test, so it is reset here and again in
    // TearDown.
    StandardModule::FirebaseInitializer::Reset();
    platform::ServicePump::Clear();
    manager = engine::GameObject::Create("__app")->AddComponent<StandardModule::VxGameManager>();
    engine::DontDestroyOnLoad(manager->gameObject());
    manager->SanityCheck = 99;
    Enter();
    // The text is expected back unchanged as the rconfig3 parameter of each record.
    manager->rConfigInfo = "_A_1_B_0";
  }
  void TearDown() override { StandardModule::FirebaseInitializer::Reset(); }

  // Clearing the pump as well as the three records keeps work still queued by one row from being
  // counted in the next.
  static void ResetServices() {
    platform::ServicePump::Clear();
    AnalyticsService::Reset();
    platform::AttributionSdk::Reset();
    platform::EngineAnalytics::Reset();
  }

  // An empty record's 25 parameters with the given values changed.
  static std::vector<std::string> Params(const std::map<std::string, std::string>& changed) {
    // A vector and not a map, because the comparison with the sent parameters is by position:
    // moving an entry here changes what the test demands. Each key carries the parameter's name
    // and its type.
    std::vector<std::pair<std::string, std::string>> base{
        {"kochava_local_device_id_1 text", "KA12"}, {"kochava_local_device_id_2 text", "34567"},
        {"type text", ""}, {"type_2 text", ""}, {"score long", "0"}, {"boss_info text", ""}, {"end_state text", ""},
        {"ad_type text", "NaN"}, {"ad_error text", ""}, {"ad_action text", ""}, {"ad_ready text", ""},
        {"language text", "English"}, {"app_version text", "1.5"}, {"currentlevel long", "0"},
        {"highestLevel long", "0"}, {"grantBalance long", "0"}, {"price double", "0.000000"}, {"counter text", ""},
        {"kingdom text", ""}, {"ad_unit_id text", "_000000"}, {"currentBalance long", "0"},
        {"game_mode text", ""}, {"game_mode_2 text", ""}, {"moves long", "0"}, {"rconfig3 text", "_A_1_B_0"}};
    std::vector<std::string> out;
    for (auto& [key, value] : base) {
      // Only the part before the blank is looked up: a change {"score", "2"} matches "score long"
      // and gives "score long 2". A changed name that matches no entry is ignored without a word,
      // so a misspelt one shows up only as an unexpected default.
      auto it = changed.find(key.substr(0, key.find(' ')));
      out.push_back(key + " " + (it == changed.end() ? value : it->second));
    }
    return out;
  }

  StandardModule::VxGameManager* manager = nullptr;
};

TEST_F(GameAnalyticsTest, EachEventOfTheGameReachesEveryServiceInItsOwnForm) {
  // The attribution and engine services both expect `eventName`. `params` lists just the
  // differences from an empty record, `dictionary` is the engine event's whole JSON text including
  // the order of its keys, and `payloadPart` is a fragment to be found in the attribution payload.
  struct Row {
    const char* what;
    std::function<void()> play;
    const char* eventName;
    const char* analyticsName;  // once the dependency check has finished
    std::map<std::string, std::string> params;
    const char* dictionary;
    const char* payloadPart;
  };
  const Row rows[] = {
      {"a new game", [this] { game().StartGame(false, false); }, "View",
       AnalyticsService::EventViewItem, {{"type", "new_game"}, {"end_state", "Brazil"}, {"game_mode", "singleplayer"}},
       R"({"currentLevel":0,"grantBalance":0,"price":0.0,"type":"new_game","end_state":"Brazil",)"
       R"("ad_msg":"singleplayer","ad_type":"NaN","ad_unit_id":"_000000","language":"English","score":0,)"
       R"("app_version":"1.5"})",
       R"("type":"new_game")"},
      {"a restart: the level is the count when the record is made, before the reset",
       [this] {
         GoalDetermine::Instance->goals = 2;
         game().StartGame(true, false);
       },
       "View", AnalyticsService::EventViewItem,
       {{"type", "restart"}, {"end_state", "Brazil"}, {"game_mode", "singleplayer"}, {"currentlevel", "2"}},
       R"({"currentLevel":2,"grantBalance":0,"price":0.0,"type":"restart","end_state":"Brazil",)"
       R"("ad_msg":"singleplayer","ad_type":"NaN","ad_unit_id":"_000000","language":"English","score":0,)"
       R"("app_version":"1.5"})",
       R"("currentLevel":2)"},
      {"a miss after two goals", [this] {
         // Setting the count directly leaves the miss as the row's one action. With the
         // preferences deleted, the two goals also become the best, so score, current level and
         // highest level are all 2. The dictionary keeps end_state here as an empty string,
         // whereas the goal rows below leave the key out.
         GoalDetermine::Instance->goals = 2;
         Miss();
       },
       "Level Complete", AnalyticsService::EventLevelEnd,
       {{"counter", "game_completion"}, {"game_mode", "singleplayer"}, {"score", "2"}, {"currentlevel", "2"},
        {"highestLevel", "2"}},
       R"({"currentLevel":2,"grantBalance":0,"price":0.0,"end_state":"","counter":"game_completion",)"
       R"("ad_msg":"singleplayer","ad_type":"NaN","ad_unit_id":"_000000","language":"English","score":2,)"
       R"("app_version":"1.5"})",
       R"("end_state":"")"},
      {"the eleventh goal: the goal has raised the best score first", [this] {
         // The goal itself takes the count from 10 to 11, and the record already carries 11 for
         // both the current and the highest level. The score field stays 0, unlike after a miss.
         GoalDetermine::Instance->goals = 10;
         Goal();
       },
       "Tutorial Complete", AnalyticsService::EventTutorialComplete, {{"type", "over_10"}, {"currentlevel", "11"}, {"highestLevel", "11"}},
       R"({"currentLevel":11,"grantBalance":0,"price":0.0,"type":"over_10","ad_type":"NaN",)"
       R"("ad_unit_id":"_000000","language":"English","score":0,"app_version":"1.5"})",
       R"("currentLevel":11)"},
      {"the sixteenth goal", [this] {
         // From 15 to 16. This record has no type: the parameters show it as an empty text, while
         // the dictionary drops the key.
         GoalDetermine::Instance->goals = 15;
         Goal();
       },
       "Achievement", AnalyticsService::EventUnlockAchievement, {{"currentlevel", "16"}, {"highestLevel", "16"}},
       R"({"currentLevel":16,"grantBalance":0,"price":0.0,"ad_type":"NaN","ad_unit_id":"_000000",)"
       R"("language":"English","score":0,"app_version":"1.5"})",
       R"("currentLevel":16)"},
      {"the twenty-first goal", [this] {
         GoalDetermine::Instance->goals = 20;
         Goal();
       },
       "Checkout Start", AnalyticsService::EventBeginCheckout, {{"currentlevel", "21"}, {"highestLevel", "21"}},
       R"({"currentLevel":21,"grantBalance":0,"price":0.0,"ad_type":"NaN","ad_unit_id":"_000000",)"
       R"("language":"English","score":0,"app_version":"1.5"})",
       R"("currentLevel":21)"},
      {"a replay", [this] { ui().StartReplay({}); }, "Search", AnalyticsService::EventSearch,
       {{"type", "replay_started"}},
       R"({"currentLevel":0,"grantBalance":0,"price":0.0,"type":"replay_started","ad_type":"NaN",)"
       R"("ad_unit_id":"_000000","language":"English","score":0,"app_version":"1.5"})",
       R"("type":"replay_started")"},
      {"a social page: \"Add to Cart\" with a lower-case \"to\" keeps its name",
       [this] { ui().openInstagram(); }, "Add to Cart", "Add to Cart",
       {{"type", "SocialMedia"}, {"end_state", "instagram"}},
       R"({"currentLevel":0,"grantBalance":0,"price":0.0,"type":"SocialMedia","end_state":"instagram",)"
       R"("ad_type":"NaN","ad_unit_id":"_000000","language":"English","score":0,"app_version":"1.5"})",
       R"("end_state":"instagram")"},
      {"an ad view is single-player", [] {
         // The pointer is a temporary and gone before the frame that brings the device id, so the
         // row also covers a record its caller no longer holds. The game mode travels as "ad_msg"
         // in the dictionary but as "game_mode" in the payload.
         std::make_shared<Assets::Scripts::PlayerStat>()->SendAdEvent("Ad View");
       },
       "Ad View", AnalyticsService::EventViewItemList, {{"game_mode", "singleplayer"}},
       R"({"currentLevel":0,"grantBalance":0,"price":0.0,"ad_msg":"singleplayer","ad_type":"NaN",)"
       R"("ad_unit_id":"_000000","language":"English","score":0,"app_version":"1.5"})",
       R"("game_mode":"singleplayer")"},
  };
  struct Phase {
    const char* what;
    Status status;
    bool dependenciesChecked;
  };
  // The first phase holds the analytics event back, the second lets it through under the game's
  // own event name, and the third gives it the service's name.
  const Phase phases[] = {{"remote configuration pending", Status::Pending, true},
                          {"dependency check not finished", Status::Success, false},
                          {"both done", Status::Success, true}};
  for (const Phase& phase : phases) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(phase.what) + ": " + row.what);
      // The best score is kept in the preferences, so without this the row with 21 goals would
      // leave its highest level to the rows after it.
      engine::PlayerPrefs::DeleteAll();
      ui().replayShowing = false;
      GoalDetermine::Instance->goals = 0;
      manager->remoteConfigInitialized = phase.status;
      StandardModule::FirebaseInitializer::initialized = phase.dependenciesChecked;
      // Comes after the other resets and directly before the action, so that only what the action
      // sends is counted.
      ResetServices();
      row.play();
      Frames(1);  // the device id arrives
      auto sent = platform::AttributionSdk::Events();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].name, row.eventName);
      // The same field reads "_000000" in the dictionary and the parameters.
      EXPECT_NE(sent[0].payload.find(R"("ad_unit_id":"")"), std::string::npos) << "no suffix in the payload";
      EXPECT_NE(sent[0].payload.find(row.payloadPart), std::string::npos) << sent[0].payload;
      auto engineEvents = platform::EngineAnalytics::Events();
      ASSERT_EQ(engineEvents.size(), 1u);
      EXPECT_EQ(engineEvents[0].name, row.eventName);
      EXPECT_EQ(engineEvents[0].dictionary.dump(), row.dictionary);
      auto analytics = AnalyticsService::Events();
      if (phase.status != Status::Success) {
        EXPECT_TRUE(analytics.empty());
        // Nothing was sent to the analytics service, so there is no event to compare; the next row
        // follows.
        continue;
      }
      ASSERT_EQ(analytics.size(), 1u);
      // A new game, for example, is sent as "View" until the dependency check has finished and as
      // EventViewItem afterwards. The parameters do not depend on the check.
      EXPECT_EQ(analytics[0].name, phase.dependenciesChecked ? row.analyticsName : row.eventName);
      EXPECT_EQ(Describe(analytics[0].parameters), Params(row.params));
    }
  }
}

}  // namespace
