/*
 * Pins down how recorded matches, called cassettes here, are described, judged and replayed. The
 * first tests work on plain values: win figures, array views of numbered fields, log texts, JSON
 * records and storage paths. The later ones run in the engine fixture, where the age of a
 * recording, the application version and the game manager decide whether it is outdated. The last
 * two follow the controller through scene loading and check that its boss wave numbers depend on
 * the cassette in use. Manager state is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "carried_over/cassettes/CassetteController.h"
#include "carried_over/cassettes/CassetteFirebase.h"
#include "carried_over/cassettes/CassetteMetadata.h"
#include "carried_over/cassettes/CassettePlayer.h"
#include "carried_over/cassettes/StreakBeforeEasyOrHardCassette.h"
#include "core/VxGameManager.h"
#include "data/obscured/ObscuredDataUtils.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace StandardModules::VxFirebase::Cassettes;
using StandardModule::VxGameManager;
constexpr int64_t kDay = engine::TimeSpan::TicksPerDay;

TEST(CassetteMetadataTest, WinFiguresFromWinsAndLosses) {
  // Results are whole numbers cut towards zero: 2 wins and 3 losses give 40 percent and a ratio of
  // 66, from 200 / 3. No games at all count as 50 percent. Wins without a loss give the fixed
  // ratio 1,000,000,000, and no wins give 1 rather than 0.
  struct Case {
    int32_t wins, losses, percentage, ratio;
  } cases[] = {
      {3, 1, 75, 300},
      {0, 0, 50, 1},
      {5, 0, 100, 1'000'000'000},
      {0, 5, 0, 1},
      {1, 2, 33, 50},
      {2, 3, 40, 66},
      {INT_MAX, INT_MAX, 50, 100},
      // Stored values beyond reason saturate rather than overflow.
      {INT_MAX, 1, 99, INT_MAX},
      {-1, 1, INT_MIN, -100},
      {1, -1, INT_MAX, -100},
  };
  // Two INT_MAX counts must still come to 50 percent although their sum does not fit in 32 bits.
  // With -1 and 1 the total is zero, and the percentage goes to the end of the range that matches
  // the sign of the wins.
  for (const Case& c : cases) {
    CassetteMetadata m;
    m.player_wins = c.wins;
    m.player_loses = c.losses;
    EXPECT_EQ(m.PlayerWinPercentage(), c.percentage) << c.wins << "/" << c.losses;
    EXPECT_EQ(m.PlayerWinRatio100(), c.ratio) << c.wins << "/" << c.losses;
  }
}

TEST(CassetteMetadataTest, AcceptableWinPercentageDependsOnTheSampleSize) {
  // The room above the target shrinks as games add up: 15 points over passes at 9 games and fails
  // at 10, while at 5 games 19.9 over passes and 20 fails. Falling short is no problem in the row
  // with 10 against a target of 50. A target of 99 accepts even 100 after 50 games.
  struct Case {
    float target, actual;
    int32_t n;
    bool acceptable;
  } cases[] = {
      {50, 99, 3, false}, {50, 99, 2, true},  {50, 65, 9, true},  {50, 65, 10, false}, {50, 69.9f, 5, true},
      {50, 70, 5, false}, {50, 59.9f, 10, true}, {50, 10, 4, true}, {99, 100, 50, true},  {98.9f, 99, 3, false},
      {50, 50, 0, true},  {0, 50, 10, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CassetteMetadata::IsWithinAcceptablePlayerWinPercentage(c.target, c.actual, c.n), c.acceptable)
        << c.target << " " << c.actual << " " << c.n;
}

TEST(CassetteMetadataTest, CardAndBossFieldsAsArrays) {
  CassetteMetadata m;
  EXPECT_EQ(m.CardPerks(), (std::array<int32_t, 5>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(m.critical_mul, 1);
  EXPECT_EQ(m.opp_critical_mul, 1);
  const int32_t seven[] = {1, 2, 3, 4, 5, 6, 7};
  // Seven values go into five fields; the surplus 6 and 7 are dropped without an error.
  m.SetCardIds(seven);
  EXPECT_EQ(m.CardIds(), (std::array<int32_t, 5>{1, 2, 3, 4, 5}));
  const int32_t two[] = {9, 8};
  // A shorter input overwrites only the leading fields, so 3, 4 and 5 stay from the call before. A
  // caller that wants the rest cleared has to pass all five values.
  m.SetCardIds(two);
  EXPECT_EQ(m.CardIds(), (std::array<int32_t, 5>{9, 8, 3, 4, 5}));
  m.SetCardLevels(two);
  EXPECT_EQ(m.CardLevels(), (std::array<int32_t, 5>{9, 8, 0, 0, 0}));
  m.SetCardPerks(two);
  // Field numbers start at 0, so cardPerk1 holds the second element. Perks that were not set keep
  // -1, unlike levels, which start at 0.
  EXPECT_EQ(m.cardPerk1, 8);
  EXPECT_EQ(m.cardPerk2, -1);
  const std::string names[] = {"Archer", "Mage"};
  m.SetCardNames(names);
  EXPECT_EQ(m.CardNames(), (std::array<std::string, 5>{"Archer", "Mage", "", "", ""}));
  const std::string bosses[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
  m.SetBossNames(bosses);
  EXPECT_EQ(m.Bosses(), (std::array<std::string, 7>{"a", "b", "c", "d", "e", "f", "g"}));
  // The seven boss fields run from 0 to 6, so "g" is the last name kept and the eighth, "h", is
  // dropped.
  EXPECT_EQ(m.boss6, "g");
}

TEST(CassetteMetadataTest, DescriptionsForLogs) {
  CassetteMetadata m;
  m.arena = 3;
  m.game_type = "PvP";
  m.player_wins = 3;
  m.player_loses = 1;
  // An unset path is reported as null and printed as empty text. The ratio is computed for the
  // line: 3 * 100 / 1 = 300.
  EXPECT_EQ(m.ToString(), "path is null? True, path: , arena: 3, game_type: PvP, playerWinRatio100: 300");
  m.path = "cassettes/abc";
  EXPECT_EQ(m.ToString(), "path is null? False, path: cassettes/abc, arena: 3, game_type: PvP, playerWinRatio100: 300");

  // The losing streak comes before the winning streak in the arguments: 3 is the losses before an
  // easy cassette, 2 the wins before a hard one. Both are plain integers, so swapping them would
  // still compile.
  BucketStreakInfo info(0, 400, 3, 2, true, 5);
  EXPECT_EQ(info.GetBucket(), "bucket_0-400");
  EXPECT_EQ(info.ToString(),
            "bucket_0-400; useWavesForDifficulty: True; loseStreakBeforeEasyCassette: 3; winStreakBeforeHardCassette: 2");
  EXPECT_EQ(info.sameDeckBeforePinchCassette, 5);
}

TEST(CassetteMetadataTest, ADatabaseRecordIsReadMemberByMemberWithGuards) {
  using StandardModules::Scripts::ObscuredDataUtils;
  auto db = ObscuredDataUtils::FromJson<CassetteDB>(
      R"({"cassette_entries":[{"path":"p1","arena":2,"player_wins":"many","recording_time":638000000000000000,
          "cardPerk3":4,"user_cassettes_only_mode":true,"critical_mul":1.5},{"game_type":7}]})",
      true);
  ASSERT_TRUE(db);
  ASSERT_EQ(db->cassette_entries.size(), 2u);
  const CassetteMetadata& first = db->cassette_entries[0];
  EXPECT_EQ(first.path, "p1");
  EXPECT_EQ(first.arena, 2);
  EXPECT_EQ(first.player_wins, 0);  // not a number: skipped
  EXPECT_EQ(first.recording_time, 638000000000000000);
  // Only cardPerk3 is in the record; members that are absent keep the defaults of the type, here
  // -1.
  EXPECT_EQ(first.CardPerks(), (std::array<int32_t, 5>{-1, -1, -1, 4, -1}));
  EXPECT_TRUE(first.user_cassettes_only_mode);
  EXPECT_FLOAT_EQ(first.critical_mul, 1.5f);
  // A number where text is expected is skipped like the text in player_wins above, and the entry
  // itself still counts. Only text that is not JSON at all makes the whole result empty.
  EXPECT_EQ(db->cassette_entries[1].game_type, "");
  EXPECT_FALSE(ObscuredDataUtils::FromJson<CassetteDB>("{not json", true));

  // And it writes back under its own keys.
  std::string json = ObscuredDataUtils::GetJson(first);
  // Looking for fragments leaves the order of the keys and the other members open.
  for (const char* key : {"\"path\":\"p1\"", "\"arena\":2", "\"cardPerk3\":4", "\"user_cassettes_only_mode\":true"})
    EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
}

TEST(CassettePathsTest, ProductionPathsExceptInTheEditorOutsideBatchMode) {
  struct Case {
    bool editor, batch, prod;
    const char* download;
    const char* upload;
  } cases[] = {
      {false, false, true, "cassettes", "cassettes_user"},
      {false, true, true, "cassettes", "cassettes_user"},
      {true, true, true, "cassettes", "cassettes_user"},
      {true, false, false, "cassettes_dev", "cassettes_dev"},
  };
  for (const Case& c : cases) {
    // The dots of the version turn into underscores, 2.10.3 into 2_10_3. The user and recording
    // paths checked below are the same in all four rows; only the download and upload paths follow
    // the editor and batch flags.
    CassettePaths paths = CassettePaths::For(c.editor, c.batch, "2.10.3");
    EXPECT_EQ(paths.ProdURL, c.prod);
    EXPECT_EQ(paths.CassetteDownloadPath, c.download);
    EXPECT_EQ(paths.CassetteUploadPath, c.upload);
    EXPECT_EQ(paths.CassetteUserPath, "cassettes_user");
    EXPECT_EQ(paths.RecordingUserPath, "recordings");
    EXPECT_EQ(paths.RecordingDownloadPath, "recordings");
    EXPECT_EQ(paths.RecordingUploadPath, "recordings");
    EXPECT_EQ(paths.version, "2_10_3");
  }
}

// Resets the static manager state before and after each test, so that a manager left by one test
// cannot influence the next, whatever order they run in.
class CassetteModuleTest : public testkit::EngineTest {
 protected:
  CassetteModuleTest() {
    VxGameManager::ResetStaticState();
    engine::Application::Facts().isDebugBuild = true;  // the manager keeps the log on
  }
  ~CassetteModuleTest() override { VxGameManager::ResetStaticState(); }
};

TEST_F(CassetteModuleTest, TheFinderIsAStubAndItsPathsAreFixedOnFirstUse) {
  EXPECT_EQ(CassetteFirebase::Create(), nullptr);
  EXPECT_TRUE(log.Contains("Could not create a Cassette Finder - Game unspecified!"));
  EXPECT_EQ(CassetteFirebase::Instance(), nullptr);
  const CassettePaths& paths = CassetteFirebase::Paths();
  EXPECT_EQ(paths.version, "1_0_0");
  // The paths were built by the call above, so a later version change has no effect on them: the
  // answer stays 1_0_0 instead of becoming 9_9.
  engine::Application::Facts().version = "9.9";
  EXPECT_EQ(CassetteFirebase::Paths().version, "1_0_0");
  EXPECT_EQ(engine::GameObject::Create("Finder")->AddComponent<CassetteFirebase>()->GetCassetteMetadataPath(),
            "metadata");
}

TEST_F(CassetteModuleTest, AUserRecordingIsOutdatedByAgeVersionOrWinFigures) {
  const int64_t now = clock->UtcTicks();
  // A recording is outdated when it is over 7 days old, when its version differs and it was last
  // played too long ago (2 days is, half a day is not), or when its win figures miss the target.
  // None of this applies outside user-cassettes-only mode or with the manager's switch off; having
  // no manager counts as switched on. The INT64_MIN and INT64_MAX stamps require that the age is
  // worked out without wrapping around: the first must come out as very old, the second as not
  // old.
  struct Case {
    const char* name;
    int manager;  // -1: none, 0: switch off, 1: switch on
    bool onlyMode;
    int64_t recorded, lastPlayed;
    const char* version;
    int32_t wins, losses;
    bool outdated;
  } cases[] = {
      {"8 days old", -1, true, now - 8 * kDay, now, "1_0_0", 0, 0, true},
      {"8 days old, switch on", 1, true, now - 8 * kDay, now, "1_0_0", 0, 0, true},
      {"not in user-cassettes-only mode", -1, false, now - 8 * kDay, now, "1_0_0", 0, 0, false},
      {"the manager's switch off", 0, true, now - 8 * kDay, now, "1_0_0", 0, 0, false},
      {"exactly 7 days", -1, true, now - 7 * kDay, now, "1_0_0", 0, 0, false},
      {"old version played 2 days ago", -1, true, now, now - 2 * kDay, "0_9_0", 0, 0, true},
      {"old version played today", -1, true, now, now - kDay / 2, "0_9_0", 0, 0, false},
      {"few games", -1, true, now, now, "1_0_0", 3, 1, false},
      // No mode is known, so the target is 0: ten games at 50% are too far from it.
      {"ten games", -1, true, now, now, "1_0_0", 5, 5, true},
      {"ten games lost", -1, true, now, now, "1_0_0", 0, 10, false},
      {"stamps from far apart", -1, true, INT64_MIN, INT64_MIN, "1_0_0", 0, 0, true},
      {"stamps in the future", -1, true, INT64_MAX, INT64_MAX, "0_9_0", 0, 0, false},
  };
  for (const Case& c : cases) {
    engine::GameObject* app = nullptr;
    if (c.manager >= 0) {
      app = engine::GameObject::Create("__app");
      app->AddComponent<VxGameManager>()->OnlyFaceUserCassettes = c.manager == 1;
    }
    CassetteMetadata m;
    m.user_cassettes_only_mode = c.onlyMode;
    m.recording_time = c.recorded;
    m.last_played = c.lastPlayed;
    m.version = c.version;
    m.game_type = "PvP";
    m.player_wins = c.wins;
    m.player_loses = c.losses;
    EXPECT_EQ(m.UserCassetteOutdated(), c.outdated) << c.name;
    // Destroyed at once because no frame runs inside the loop, and the next row may rely on there
    // being no manager.
    if (app) engine::Object::DestroyImmediate(app);
  }
  EXPECT_TRUE(log.Contains("Unknown mode: PvP"));
}

TEST_F(CassetteModuleTest, OneControllerReadsItsConfigurationOutsideTheStartUpScene) {
  engine::SceneManager::RegisterScene("_preload", [] {});
  engine::SceneManager::RegisterScene("Arena", [] {});
  engine::SceneManager::LoadScene("_preload");
  CassetteController* controller = CassetteController::Instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(CassetteController::Instance(), controller);
  auto* second = engine::GameObject::Create("Second")->AddComponent<CassetteController>();
  // The second controller is expected to remove its own object, so the test watches it through a
  // Ref, which turns false; the raw pointer must not be used after the frames below.
  engine::Ref<engine::GameObject> secondObject(second->gameObject());
  Frames(2);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(CassetteController::Instance(), controller);
  EXPECT_FALSE(controller->initialized);

  // Keeps the controller alive across the scene load. It stays uninitialized while _preload is
  // active, and the check after the load needs the same object to have noticed the new scene.
  engine::DontDestroyOnLoad(controller);
  engine::SceneManager::LoadScene("Arena");
  Frames(1);
  EXPECT_TRUE(controller->initialized);
  ASSERT_TRUE(controller->userCassetteConfig);
  EXPECT_EQ(controller->userCassetteConfig->ToString(), "UserCassetteRows is null");
  EXPECT_TRUE(log.Contains("No user cassette configuration"));
  EXPECT_TRUE(controller->PreviousMatchupRecordingID.empty());
}

TEST_F(CassetteModuleTest, TheOpponentsBossWavesRepeatWithTheCassette) {
  // Takes the generator by reference, so drawing advances the caller's own source.
  auto draws = [](std::mt19937& random) {
    std::vector<uint32_t> out;
    for (int i = 0; i < 4; ++i) out.push_back(random());
    return out;
  };
  CassettePlayer player;
  // Only the low 32 bits of the recording time become the seed: the 7 in the upper half falls away
  // and 12345 remains.
  player.CassetteMetadata.recording_time = (int64_t{7} << 32) + 12345;
  player.Use = true;
  std::vector<uint32_t> bossWaves;
  for (int replay = 0; replay < 2; ++replay) {
    // Each round needs a new controller, because its generators keep their position; drawing again
    // from the old one would continue the sequence instead of repeating it.
    auto* controller = engine::GameObject::Create("Cassettes")->AddComponent<CassetteController>();
    std::mt19937 expected(12345);
    bossWaves = draws(controller->GetRandom(false, true));
    EXPECT_EQ(bossWaves, draws(expected));
    // Only the combination false, true leads to the boss wave source; the other two combinations
    // tried here share otherRandom.
    EXPECT_EQ(&controller->GetRandom(true, true), &*controller->otherRandom);
    EXPECT_EQ(&controller->GetRandom(false, false), &*controller->otherRandom);
    engine::Object::DestroyImmediate(controller->gameObject());
    // Moves the time between the rounds, so equal draws cannot come from a seed taken from the
    // clock.
    clock->Advance(60);
  }
  // Without a cassette in use both sources start from now.
  player.Use = false;
  auto* controller = engine::GameObject::Create("Cassettes")->AddComponent<CassetteController>();
  // The clock has not moved since the controller was created, so the same ticks, cut to 32 bits,
  // give the same sequence.
  std::mt19937 fromNow(static_cast<uint32_t>(clock->UtcTicks()));
  EXPECT_EQ(draws(controller->GetRandom(false, true)), draws(fromNow));
}

}  // namespace
