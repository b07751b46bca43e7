/*
 * Checks how achievements earn stars, how stars unlock collection rewards, and how the selected
 * reward of each category is activated. A test writes a JSON catalogue into a temporary assets
 * folder, calls Load, registers activators and then advances a frame, since activation happens
 * only on a later frame. Balance, grant marks and selections live in PlayerPrefs, while the
 * catalogue and the activators live in the shared AppEngagement object. Loops over several cases
 * therefore clear both before each case. Unlock messages are read from the queue of a real toast
 * controller.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngagementFixture.h"
#include "engagement/quests/VxQuestRewards.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"

namespace engagement_test {
namespace {

using engine::PlayerPrefs;
using StandardModules::Social_Platform_Plugin::Scripts::VxAchievement;
using StandardModules::Toast::AchievementToastController;
using StandardModules::VxQuestRewards::Reward;
using StandardModules::VxQuestRewards::RewardCategory;
using StandardModules::VxQuestRewards::VxQuestRewards;

class QuestRewardsTest : public EngagementTest {
 protected:
  // Award finds the toast controller through AppEngagement, so it is registered there before any
  // test body runs.
  QuestRewardsTest() {
    auto* canvas = engine::Canvas::Create("Canvas");
    auto* panel = engine::RectTransform::Create("AchievementToast", canvas->transform());
    panel->setSizeDelta({400, 80});
    toaster = canvas->gameObject()->AddComponent<AchievementToastController>();
    toaster->toastContainer = panel;
    AppEngagement::Get().achievementToaster = toaster;
  }

  // A catalogue shipped as the resource "VxQuestRewards".
  void Ship(const std::string& json) {
    const std::filesystem::path assets = dataDir / "assets";
    std::filesystem::create_directories(assets);
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before a test calls Load.
    std::ofstream(assets / "VxQuestRewards.json") << json;
    engine::Application::Facts().assetsPath = assets.string();
  }
  VxQuestRewards& rewards() { return AppEngagement::Get().vxQuestRewards; }
  // The id appears in the title too, which is why the log speaks of "Scorer first_goal", while the
  // grant mark is stored under the plain id.
  static VxAchievement Achievement(const std::string& id) {
    return VxAchievement(
        "Scorer " + id, "ios." + id, id, [] { return 1; }, 1);
  }

  AchievementToastController* toaster = nullptr;
};

// Category is given both as a number and as a name, so both spellings are read. Reward 3 is the
// only free one, and it belongs to the same category as reward 1. Each ID equals its position in
// the list.
const char* kCatalogue = R"([
  {"ID": 0, "Category": 0, "Cost": 5, "TexturePath": "Rewards/Sky"},
  {"ID": 1, "Category": 1, "Cost": 10, "TexturePath": "Rewards/Tiles"},
  {"ID": 2, "Category": "CardFace", "Cost": 11, "TexturePath": "Rewards/Face"},
  {"ID": 3, "Category": 1, "Cost": 0, "TexturePath": "Rewards/PlainTiles"}
])";

// An award adds 3 stars and unlocks the rewards whose cost lies above the old balance and not
// above the new one. From 8 the balance becomes 11: costs 10 and 11 are crossed, and 5 was passed
// before. From 7 it becomes 10, which reaches 10 but not 11.
TEST_F(QuestRewardsTest, AwardingUnlocksTheRewardsCrossedAtTheirCost) {
  struct Case {
    const char* name;
    int balance;
    int storedAfter;
    std::vector<std::string> unlocked;  // costs crossed, in catalogue order
  } cases[] = {
      {"from 8: the rewards of 10 and 11, not the one of 5", 8, 11, {"tileset", "CardFace"}},
      {"from 7: exactly the cost of 10", 7, 10, {"tileset"}},
      {"from 2: exactly the cost of 5", 2, 5, {"background"}},
      {"from 10: already past 10, crosses 11", 10, 13, {"CardFace"}},
      {"from 11: nothing left to cross", 11, 14, {}},
  };
  Ship(kCatalogue);
  rewards().Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the grant mark. Every case awards the same achievement, so without this only
    // the first case would receive stars.
    PlayerPrefs::DeleteAll();
    toaster->_toastQueue = {};
    toaster->_messageCounts.clear();
    toaster->_state = StandardModules::Toast::ToastState::Displayed;  // queue only
    PlayerPrefs::SetInt("VxQuestRewards_Stars", c.balance);
    rewards().Award(Achievement("first_goal"));
    EXPECT_EQ(rewards().GetStars(), c.storedAfter);
    std::vector<std::string> expected;
    for (const auto& category : c.unlocked) expected.push_back("Unlocked a new " + category + " collection item!");
    std::vector<std::string> queued;
    // A std::queue can only be read by popping, so the loop works on a copy and leaves the
    // original for the duration check below.
    for (auto queue = toaster->_toastQueue; !queue.empty(); queue.pop()) queued.push_back(queue.front().first);
    EXPECT_EQ(queued, expected);
    for (auto queue = toaster->_toastQueue; !queue.empty(); queue.pop())
      EXPECT_FLOAT_EQ(queue.front().second, AchievementToastController::ToastDisplayTime);
  }
}

TEST_F(QuestRewardsTest, AnAchievementGrantsItsStarsOnce) {
  rewards().Award(Achievement("first_goal"));
  // The repeated award adds nothing: the balance is 3 and not 6. A different id below earns its
  // own 3 stars.
  rewards().Award(Achievement("first_goal"));
  EXPECT_EQ(rewards().GetStars(), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("VxQuestRewards_Granted_first_goal"), 1);
  EXPECT_TRUE(log.Contains("Added 3 stars for Scorer first_goal"));
  rewards().Award(Achievement("ten_goals"));
  EXPECT_EQ(rewards().GetStars(), 6);
  EXPECT_TRUE(rewards().Rewards == std::nullopt) << "no catalogue shipped: nothing to unlock";
}

TEST_F(QuestRewardsTest, LoadActivatesEachCategorysSelectionOnALaterFrame) {
  Ship(kCatalogue);
  PlayerPrefs::SetInt("VxQuestRewards_SelectedRewardID_CardFace", 2);
  rewards().Load();
  ASSERT_TRUE(rewards().Rewards);
  EXPECT_EQ(rewards().Rewards->size(), 4u);
  EXPECT_EQ((*rewards().Rewards)[2].Category, RewardCategory::CardFace);
  EXPECT_EQ((*rewards().Rewards)[2].ToString(), "ID: 2, Category: CardFace, Cost: 11");
  std::vector<int> applied;
  // The activators can be set only after Load, which creates their map, and must be set before the
  // next frame, when they are called. Reward 0 gets none, as no activation is expected for it.
  for (int id : {1, 2, 3}) (*rewards().RewardActivators)[id] = [&applied](const Reward& r) { applied.push_back(r.ID); };
  EXPECT_TRUE(applied.empty()) << "the game registers its activators first";
  Frames(1);
  // tileset: the first free one (3); CardFace: the stored one; background
  // has no free reward and CardBack none at all.
  EXPECT_EQ(applied, (std::vector<int>{3, 2}));
  // The default that was picked is stored like a choice made by the player. A category without a
  // free reward stays at -1.
  EXPECT_EQ(PlayerPrefs::GetInt("VxQuestRewards_SelectedRewardID_tileset"), 3);
  EXPECT_EQ(rewards().GetSelectedRewardID(RewardCategory::background), -1);
  EXPECT_TRUE(log.Contains("Activating reward ID: 3, Category: tileset, Cost: 0"));
}

// A stored id counts only if it names an existing reward of the same category. Anything else must
// pass quietly, without an activation or an error.
TEST_F(QuestRewardsTest, SelectionsThatNameNoRewardOfTheirCategoryActivateNothing) {
  struct Case {
    const char* name;
    std::string catalogue;
    // The marker is -2 because -1 is what an unset selection reads as, and -5 is itself one of the
    // tested ids.
    int storedBackground;  // -2: none stored
  } cases[] = {
      {"an id past the end", kCatalogue, 9},
      {"a negative id", kCatalogue, -5},
      {"a reward of another category", kCatalogue, 1},
      {"an empty catalogue", "[]", 0},
      {"an empty catalogue, nothing stored", "[]", -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    // Drops the catalogue and activators of the previous case.
    AppEngagement::Get().vxQuestRewards = {};
    Ship(c.catalogue);
    engine::Resources::UnloadUnusedAssets();
    if (c.storedBackground != -2) PlayerPrefs::SetInt("VxQuestRewards_SelectedRewardID_background", c.storedBackground);
    // Points past the end of the catalogue, which stops the free tileset reward from being chosen
    // and activated by default.
    PlayerPrefs::SetInt("VxQuestRewards_SelectedRewardID_tileset", 5);
    rewards().Load();
    std::vector<int> applied;
    // Every id has an activator, so a wrong activation would be seen in applied whichever reward
    // it hit.
    for (int id = 0; id < 4; ++id)
      (*rewards().RewardActivators)[id] = [&applied](const Reward& r) { applied.push_back(r.ID); };
    log.Clear();
    Frames(1);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  }
}

TEST_F(QuestRewardsTest, WithoutAnActivatorOnlyTheErrorLineIsWritten) {
  Ship(kCatalogue);
  rewards().Load();
  Frames(1);
  EXPECT_TRUE(
      log.Contains("No activator for reward ID: 3, Category: tileset, Cost: 0. Add one in the game's "
                   "VxGameManager void start() override!"));
  // A selection is stored only when its activator exists, so a later start can still choose the
  // default.
  EXPECT_FALSE(PlayerPrefs::HasKey("VxQuestRewards_SelectedRewardID_tileset"));
}

TEST_F(QuestRewardsTest, WithoutTheResourceLoadSchedulesNothing) {
  rewards().Load();
  EXPECT_FALSE(rewards().Rewards);
  // Load creates the activators together with the catalogue, so code that registers them has to
  // allow for both being absent.
  EXPECT_FALSE(rewards().RewardActivators);
  Frames(1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(QuestRewardsTest, AnUnreadableCatalogueIsReportedAndLeftAbsent) {
  // The first three texts are valid JSON with the wrong shape or values; the last is not JSON at
  // all.
  for (const char* text : {"{\"ID\": 1}", "[{\"ID\": \"one\"}]", "[{\"Category\": 9}]", "not json"}) {
    SCOPED_TRACE(text);
    AppEngagement::Get().vxQuestRewards = {};
    engine::Resources::UnloadUnusedAssets();
    Ship(text);
    log.Clear();
    rewards().Load();
    EXPECT_FALSE(rewards().Rewards);
    EXPECT_TRUE(log.Contains("The quest-reward catalogue could not be read"));
  }
}

TEST_F(QuestRewardsTest, ARewardIsAffordableFromItsCost) {
  Ship(kCatalogue);
  rewards().Load();
  const Reward& tiles = (*rewards().Rewards)[1];
  // The limit is inclusive: 9 is too little for a cost of 10, while 10 is enough. The balance is
  // read at each call, so the same reward object gives different answers.
  for (int balance : {9, 10, 11}) {
    PlayerPrefs::SetInt("VxQuestRewards_Stars", balance);
    EXPECT_EQ(tiles.IsAffordable(), balance >= 10) << balance;
  }
}

TEST_F(QuestRewardsTest, TheManagersStartLoadsTheCatalogueThroughItsHook) {
  Ship(kCatalogue);
  // Must be set before the component starts; the frame below is what lets its start run.
  StandardModule::Hooks().loadQuestRewards = [] { AppEngagement::Get().vxQuestRewards.Load(); };
  auto* object = engine::GameObject::Create("__app");
  object->AddComponent<StandardModule::VxGameManager>();
  Frames(1);
  EXPECT_TRUE(rewards().Rewards);
  engine::Object::Destroy(object);
}

}  // namespace
}  // namespace engagement_test
