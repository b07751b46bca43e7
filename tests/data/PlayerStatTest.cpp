#include "data/analytics/PlayerStat.h"

#include <cmath>

#include "TelemetryFixture.h"
#include "core/FrameRateController.h"
#include "data/analytics/FirebaseEventName.h"
#include "engine/PlayerPrefs.h"

namespace {

using platform::AnalyticsService;
using StandardModule::FirebaseEventName;
using StandardModule::PlayerStat;

class PlayerStatTest : public TelemetryTest {};

TEST_F(PlayerStatTest, OneSendReachesEachServiceInItsOwnFormAndOrder) {
  auto* manager = AddManager();
  // Names are mapped only while this flag is true; with false the analytics service would receive
  // "Level Complete" instead of level_end.
  StandardModule::FirebaseInitializer::initialized = true;
  // This stored preference comes back below as the highestLevel parameter, which is not a field
  // set on the record.
  engine::PlayerPrefs::SetInt("HS", 12);
  auto stat = std::make_shared<PlayerStat>(true);
  stat->counter = "c";
  stat->type = "t";
  stat->type_2 = "t2";
  stat->game_mode = "gm";
  stat->boss_info = "";  // set but empty: in the dictionary
  stat->currentLevel = 3;
  stat->price = 1.5f;
  stat->moves = 4;
  stat->score = 5;
  stat->currentBalance = 6;
  stat->grantBalance = 7;
  stat->kingdom = "k";
  stat->SendEvent("Level Complete");

  // Unset texts are written as "" in this payload. The test never sets rconfig3: its value is the
  // manager's rConfigInfo, filled in during the send. ad_unit_id is still empty here, while the
  // two other services see "_000000".
  EXPECT_EQ(platform::AttributionSdk::Events().at(0).payload,
            R"({"counter":"c","type":"t","type_2":"t2","game_mode":"gm","game_mode_2":"","end_state":"",)"
            R"("boss_info":"","currentLevel":3,"price":1.5,"moves":4,"score":5,"currentBalance":6,)"
            R"("grantBalance":7,"ad_type":"NaN","ad_error":"","ad_unit_id":"","ad_action":"","ad_ready":"",)"
            R"("language":"English","app_version":"1.5","levels_version":"","kingdom":"k","rconfig3":"_A_1_B_0"})")
      << "taken before the ad unit's suffix";
  // The dictionary leaves out unset texts such as end_state but keeps boss_info, which was set to
  // an empty text. It also has a smaller choice of fields: moves, currentBalance and kingdom are
  // set on the record and do not appear.
  EXPECT_EQ(platform::EngineAnalytics::Events().at(0).dictionary.dump(),
            R"({"currentLevel":3,"grantBalance":7,"price":1.5,"score":5,"type":"t","type_2":"t2","boss_info":"",)"
            R"("counter":"c","game_mode":"gm","ad_type":"NaN","ad_unit_id":"_000000","language":"English",)"
            R"("app_version":"1.5"})");
  EXPECT_TRUE(AnalyticsNames().empty()) << "sent once the device id arrives";
  Frames(1);
  auto events = AnalyticsService::Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_end");
  // The device id KA1234567 has nine characters and is cut at 9 / 2 = 4, giving KA12 and 34567.
  // Whole numbers travel as 64-bit integers and the price as a double, which std::to_string prints
  // with six decimals. The vector comparison also fixes the order of the parameters.
  EXPECT_EQ(Describe(events[0].parameters),
            (std::vector<std::string>{
                "kochava_local_device_id_1 text KA12", "kochava_local_device_id_2 text 34567", "type text t",
                "type_2 text t2", "score long 5", "boss_info text ", "end_state text ", "ad_type text NaN",
                "ad_error text ", "ad_action text ", "ad_ready text ", "language text English",
                "app_version text 1.5", "currentlevel long 3", "highestLevel long 12", "grantBalance long 7",
                "price double 1.500000", "counter text c", "kingdom text k", "ad_unit_id text _000000",
                "currentBalance long 6", "game_mode text gm", "game_mode_2 text ", "moves long 4",
                "rconfig3 text _A_1_B_0"}));
  // The breadcrumb keeps the name the caller gave, not the mapped one.
  EXPECT_EQ(StandardModule::AndroidANRInfo::Instance().PlayerStatEvents(), std::deque<std::string>{"Level Complete"});
  std::vector<std::string> calls;
  for (auto& c : platform::AttributionSdk::Calls().Calls()) calls.push_back(c.name);
  // The device id is asked for before the attribution event goes out, although its answer is used
  // only later.
  EXPECT_EQ(calls, (std::vector<std::string>{"GetDeviceId", "SendEvent"}));
  EXPECT_TRUE(log.Contains("Sending In Game Event: Level Complete"));
  EXPECT_TRUE(log.Contains("Event Payload: {\"counter\":\"c\""));
  (void)manager;
}

TEST_F(PlayerStatTest, TheDeviceIdIsSentInTwoHalves) {
  struct Case {
    // Each row has to hold an id, because the loop dereferences it without a check.
    std::optional<std::string> id;
    const char* first;
    const char* second;
  };
  // The cut is at half the length, rounded down, so an odd character goes to the second half: 7 /
  // 2 = 3 gives "123" and "4567", and 1 / 2 = 0 leaves the first half empty.
  const Case cases[] = {{"1234567", "123", "4567"}, {"", "", ""}, {"ab", "a", "b"}, {"x", "", "x"}};
  for (const Case& c : cases) {
    auto params = PlayerStat(false).getFBParams(*c.id);
    // All 25 parameters are present even for a record with nothing set, so a position means the
    // same field in each event. The assertion also guards the indexing below.
    ASSERT_EQ(params.size(), 25u);
    EXPECT_EQ(std::get<std::string>(params[0].value), c.first);
    EXPECT_EQ(std::get<std::string>(params[1].value), c.second);
  }
}

TEST_F(PlayerStatTest, EveryMappedNameAndTheNamesThatStayAsTheyAre) {
  struct Case {
    const char* eventName;
    const char* sentAs;
    // Whether a "Converted" line is logged; only the last four mapped names have one.
    bool logged;
  };
  using S = AnalyticsService;
  // The lookup is exact and case-sensitive: "View" has a row and "view" does not. Names without a
  // row pass through unchanged, and several names may share one target.
  const Case cases[] = {
      {"app_launch", S::EventAppOpen, false},
      {"Achievement", S::EventUnlockAchievement, false},
      {"Add To Cart", S::EventAddToCart, false},
      {"Add to Cart", "Add to Cart", false},  // lower-case "to": no row
      {"Add to Wishlist", S::EventAddToWishlist, false},
      {"Checkout Start", S::EventBeginCheckout, false},
      {"Level Complete", S::EventLevelEnd, false},
      {"Rating", S::EventGenerateLead, false},
      {"Registration Complete", S::EventSignUp, false},
      {"Search", S::EventSearch, false},
      {"Tutorial Complete", S::EventTutorialComplete, false},
      {"View", S::EventViewItem, false},
      {"view", "view", false},
      {"Ad View", S::EventViewItemList, false},
      {"Push Opened", S::EventGenerateLead, false},
      {"Consent Granted", S::EventJoinGroup, false},
      {"Arena_3_Complete", S::EventSelectPromotion, false},
      {"Multi_Car", S::EventSelectPromotion, false},
      {"Arena_2_Complete", S::EventViewPromotion, false},
      {"Fill_Gas_Diamond", S::EventViewPromotion, false},
      {"Arena_1_Complete", S::EventAddShippingInfo, false},
      {"Buy_Nos", S::EventAddShippingInfo, false},
      {"Join Group", S::EventJoinGroup, false},
      {"Level Up", S::EventLevelUp, false},
      {"Add Shipping Info", S::EventAddShippingInfo, false},
      {"View Promotion", S::EventViewPromotion, false},
      {"Select Promotion", S::EventSelectPromotion, false},
      {"first_2_days", S::EventPostScore, false},
      {"first_3_days", S::EventSelectItem, false},
      {"first_4_days", S::EventSelectContent, false},
      {"is_not_churning_user", S::EventRemoveFromCart, false},
      {"AdClick", S::EventEarnVirtualCurrency, true},
      {"Spend Virtual Currency", S::EventSpendVirtualCurrency, true},
      {"View Cart", S::EventViewCart, true},
      {"View Search Results", S::EventViewSearchResults, true},
      {"ad_impression", "ad_impression", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eventName);
    // The previous row left the flag true, so it is put back to test the unmapped path first.
    // Clearing the log keeps an earlier row's conversion line from counting for this one.
    StandardModule::FirebaseInitializer::initialized = false;
    log.Clear();
    EXPECT_EQ(FirebaseEventName::GetFirebaseEventFromKochavaEvent(c.eventName), c.eventName)
        << "before the dependency check has finished";
    EXPECT_TRUE(log.lines().empty());
    StandardModule::FirebaseInitializer::initialized = true;
    EXPECT_EQ(FirebaseEventName::GetFirebaseEventFromKochavaEvent(c.eventName), c.sentAs);
    EXPECT_EQ(log.Contains(std::string("Converted ") + c.eventName + " to Firebase EventName " + c.sentAs), c.logged);
  }
}

TEST_F(PlayerStatTest, OnlySucceededRemoteConfigurationLetsTheAnalyticsServiceHaveTheEvent) {
  struct Case {
    Status status;
    bool dependenciesChecked;
    std::vector<std::string> analytics;
  };
  // Two separate conditions are crossed here. The configuration status decides whether the
  // analytics service gets the event at all; the dependency flag only decides whether the name is
  // mapped, so Success with false still delivers "Ad View".
  const Case cases[] = {
      {Status::NotInit, true, {}},
      {Status::Pending, true, {}},
      {Status::Failed, true, {}},
      {Status::Success, false, {"Ad View"}},
      {Status::Success, true, {AnalyticsService::EventViewItemList}},
  };
  auto* manager = AddManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    // The manager is shared by all rows but the recorders must start empty, or the counts below
    // would add up from row to row.
    AnalyticsService::Reset();
    platform::AttributionSdk::Reset();
    platform::EngineAnalytics::Reset();
    manager->remoteConfigInitialized = c.status;
    StandardModule::FirebaseInitializer::initialized = c.dependenciesChecked;
    std::make_shared<PlayerStat>(true)->SendEvent("Ad View");
    // Run before the check so that an empty list means the event was withheld, not that it is
    // still waiting for the device id.
    Frames(1);
    EXPECT_EQ(AnalyticsNames(), c.analytics);
    EXPECT_EQ(platform::AttributionSdk::Events().size(), 1u) << "the other services always get it, unmapped";
    EXPECT_EQ(platform::EngineAnalytics::Events().at(0).name, "Ad View");
  }
}

TEST_F(PlayerStatTest, TheRecordIsReadWhenTheDeviceIdArrivesAndLivesUntilThen) {
  AddManager();
  // The delay opens a gap between SendEvent and the delivery in which the records can be changed
  // or released.
  platform::AttributionSdk::script().deviceIdLatencySeconds = 0.5;
  auto kept = std::make_shared<PlayerStat>(true);
  kept->type = "at send";
  kept->SendEvent("View");
  // The parameters are built when the id arrives, so this value is the one delivered and "at send"
  // is lost. A caller that reuses a record must not change it before then.
  kept->type = "changed later";
  auto dropped = std::make_shared<PlayerStat>(true);
  dropped->type = "dropped";
  dropped->SendEvent("View");
  std::weak_ptr<PlayerStat> watch = dropped;
  // Gives up the test's only owning reference; from here the weak pointer tells whether the
  // pending delivery still holds the record.
  dropped.reset();
  {
    // This record is destroyed at the end of the block, before the id arrives, yet its event still
    // shows "stack". The delivery therefore cannot depend on the caller's object staying alive,
    // even when no shared pointer owns it.
    PlayerStat onTheStack(true);
    onTheStack.type = "stack";
    onTheStack.SendEvent("View");
  }
  EXPECT_FALSE(watch.expired()) << "the delivery keeps it";
  Seconds(0.6f);
  auto events = AnalyticsService::Events();
  ASSERT_EQ(events.size(), 3u);
  // Index 2 is the type, after the two halves of the device id.
  EXPECT_EQ(std::get<std::string>(events[0].parameters[2].value), "changed later");
  EXPECT_EQ(std::get<std::string>(events[1].parameters[2].value), "dropped");
  EXPECT_EQ(std::get<std::string>(events[2].parameters[2].value), "stack");
  EXPECT_TRUE(watch.expired()) << "and lets it go once sent";
}

TEST_F(PlayerStatTest, EachSendAddsTheAdUnitSuffixAgain) {
  AddManager();
  auto stat = std::make_shared<PlayerStat>(true);
  stat->SendEvent("View");
  stat->SendEvent("View");
  Frames(1);
  auto payloads = platform::AttributionSdk::Events();
  // The attribution payload is taken before the suffix is added, so it runs one send behind: ""
  // and then "_000000". The engine analytics read the record afterwards and see "_000000_000000"
  // on the second send. The suffix stays in the record itself.
  EXPECT_NE(payloads[0].payload.find(R"("ad_unit_id":"")"), std::string::npos);
  EXPECT_NE(payloads[1].payload.find(R"("ad_unit_id":"_000000")"), std::string::npos);
  EXPECT_EQ(*stat->ad_unit_id, "_000000_000000");
  EXPECT_EQ(platform::EngineAnalytics::Events()[1].dictionary["ad_unit_id"], "_000000_000000");
}

TEST_F(PlayerStatTest, AnEmptyExperimentTagIsFilledFromTheManagerWithTwoErrors) {
  struct Case {
    const char* what;
    bool manager;
    std::optional<std::string> rconfig3;
    int errors;
    std::optional<std::string> after;
  };
  // Filling the tag from the manager logs two errors, while having no manager logs one and leaves
  // the field as it was, here unset rather than an empty text.
  const Case cases[] = {
      {"set", true, "_A_7", 0, "_A_7"},
      {"empty", true, "", 2, "_A_1_B_0"},
      {"unset", true, std::nullopt, 2, "_A_1_B_0"},
      {"no manager: stays empty", false, std::nullopt, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandardModule::VxGameManager* manager = c.manager ? AddManager() : nullptr;
    PlayerStat stat(false);
    stat.rconfig3 = c.rconfig3;
    // Cleared after the manager is added, so only messages of SanityCheckValues are counted.
    log.Clear();
    stat.SanityCheckValues();
    EXPECT_EQ(static_cast<int>(log.Count(engine::LogType::Error)), c.errors);
    EXPECT_EQ(stat.rconfig3, c.after);
    EXPECT_EQ(log.Contains("Setting rconfig3 to _A_1_B_0!"), c.errors == 2);
    EXPECT_EQ(log.Contains("No application manager: rconfig3 stays empty"), !c.manager);
    // The last row needs a world without a manager, so each row removes its own and runs a frame
    // before the next begins.
    if (manager) engine::Object::Destroy(manager->gameObject());
    Frames(1);
  }
}

TEST_F(PlayerStatTest, WithoutAManagerTheEventGoesToTheOtherServicesAndIsNotPosted) {
  std::make_shared<PlayerStat>(true)->SendEvent("View");
  Frames(1);
  EXPECT_TRUE(AnalyticsNames().empty());
  EXPECT_EQ(platform::AttributionSdk::Events().size(), 1u);
  EXPECT_EQ(platform::EngineAnalytics::Events().size(), 1u);
  EXPECT_TRUE(log.Contains("No application manager: View is not posted to the monitoring db"));
}

TEST_F(PlayerStatTest, TheMonitoringPostIsSampledByTheRemoteProbability) {
  struct Case {
    const char* what;
    bool logEvents;
    std::map<std::string, float> probabilities;
    bool posted;
  };
  const Case cases[] = {
      {"a name missing from the table counts as 1", true, {{"Other", 0}}, true},
      {"probability 1", true, {{"View", 1}}, true},
      {"probability 0", true, {{"View", 0}}, false},
      {"switched off", false, {}, false},
  };
  auto* manager = AddManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    manager->LogEventsToMonitoring = c.logEvents;
    manager->EventSendProbability = c.probabilities;
    // Repeated because the decision is a random draw: probabilities of 0 and 1 must hold each
    // time, not by luck.
    for (int i = 0; i < 20; ++i) {
      log.Clear();
      std::make_shared<PlayerStat>(true)->SendEvent("View");
      // Read this the other way round from how it sounds. The fixture sets no cloud-function
      // address, so a post that was asked for ends in this "is not posted" line, while a
      // sampled-out event logs "Not logging" instead.
      EXPECT_EQ(log.Contains("the monitoring event View is not posted"), c.posted) << "the post was asked for";
      EXPECT_EQ(log.Contains("Debug: Not logging event View to monitoring db"), !c.posted);
    }
  }
  manager->LogEventsToMonitoring = true;
  manager->EventSendProbability = {{"View", 0.25f}};
  int posted = 0;
  for (int i = 0; i < 400; ++i) {
    log.Clear();
    std::make_shared<PlayerStat>(true)->SendEvent("View");
    posted += log.Contains("is not posted") ? 1 : 0;
  }
  // The expected count is 400 * 0.25 = 100. For independent draws the standard deviation is about
  // 8.7, so limits of 50 and 150 practically never fail by chance.
  EXPECT_GT(posted, 50) << "about a quarter of 400";
  EXPECT_LT(posted, 150);
  // With the switch off the event is skipped whatever the draw, so the skip line is certain to
  // appear. The table still holds 0.25, which the end of the line shows.
  manager->LogEventsToMonitoring = false;
  log.Clear();
  std::make_shared<PlayerStat>(true)->SendEvent("View");
  std::string line = log.lines().back().message;
  EXPECT_TRUE(line.starts_with("Debug: Not logging event View to monitoring db because either "
                               "LogEventsToMonitoring (False) is false or "))
      << line;
  EXPECT_TRUE(line.ends_with(" > EventSendProbability.GetOrDefault(View, 1) (0.25)")) << line;
}

TEST_F(PlayerStatTest, DefaultsCarryTheMeasuredFrameRateOrNotANumber) {
  using StandardModules::Scripts::FrameRateController;
  EXPECT_EQ(PlayerStat(true).ad_type, "NaN") << "no window measured yet";
  EXPECT_EQ(PlayerStat(false).ad_type, std::nullopt);
  auto* controller = engine::GameObject::Create("rate")->AddComponent<FrameRateController>();
  FrameRateController::Instance = controller;
  // With each frame time equal to 1 / 59.87 seconds the average rate is 59.87, and the record
  // stores it as text with two decimals.
  controller->last60frameTimes.fill(1.0f / 59.87f);
  EXPECT_EQ(PlayerStat(true).ad_type, "59.87");
  // The pointer is static and would otherwise still lead to this test's controller when a later
  // test builds a record.
  FrameRateController::Instance = nullptr;
}

TEST_F(PlayerStatTest, AFailingDeviceIdRequestIsLoggedAndTheOtherServicesStillGetTheEvent) {
  AddManager();
  platform::AttributionSdk::script().failDeviceIdRequest = true;
  std::make_shared<PlayerStat>(true)->SendEvent("View");
  // No frame runs after the send: the failure is logged and both other services are served within
  // the call.
  EXPECT_TRUE(log.Contains("attribution SDK device id unavailable"));
  EXPECT_EQ(platform::AttributionSdk::Events().size(), 1u);
  EXPECT_EQ(platform::EngineAnalytics::Events().size(), 1u);
}

TEST_F(PlayerStatTest, TheTextDictionaryHasTheNumbersAsTextsAndTheSetTexts) {
  PlayerStat stat(false);
  stat.price = 0.1f;
  stat.score = -2;
  stat.type = "t";
  stat.game_mode_2 = "";
  // Numbers are present even at 0, texts only when set, so the empty game_mode_2 stays and counter
  // is missing. The float 0.1f must come out as "0.1", without the extra digits of a widened
  // double. Being a vector of pairs, the result has a fixed order too.
  std::vector<std::pair<std::string, std::string>> expected{
      {"currentLevel", "0"}, {"grantBalance", "0"}, {"price", "0.1"}, {"score", "-2"}, {"type", "t"},
      {"game_mode_2", ""}};
  EXPECT_EQ(stat.GetStringDictionary(), expected);
}

TEST_F(PlayerStatTest, HeldEventsAreSentWhenTheManagerFiresThem) {
  auto* manager = AddManager();
  auto stat = std::make_shared<PlayerStat>(true);
  manager->HoldEvent(stat, "app_launch");
  // Holding sends nothing by itself. The attribution SDK is a good witness because it gets an
  // event inside the send, with no frame needed.
  EXPECT_TRUE(platform::AttributionSdk::Events().empty());
  manager->FireHeldEvents();
  ASSERT_EQ(platform::AttributionSdk::Events().size(), 1u);
  EXPECT_EQ(platform::AttributionSdk::Events()[0].name, "app_launch");
}

}  // namespace
