/*
 * Tests how a cassette configuration is parsed and queried, first with the shipped JSON asset and
 * then with small texts written inline. Texts go through FromJson, rows are looked up by mode and
 * bucket value, and the fixture's log shows which lookups found nothing. A failed lookup gives 0
 * and a log line, and a text that can't be parsed gives a configuration without rows. The
 * constructor has its own test, because it takes its text from the asset manager.
 */
#include <gtest/gtest.h>

#include "carried_over/cassettes/UserCassetteConfig.h"
#include "data/assets/AssetManager.h"
#include "engine/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace StandardModules::VxFirebase::Cassettes;

class UserCassetteConfigTest : public testkit::EngineTest {
 protected:
  // A missing asset fails the test without ending it: the parser then gets an empty text, and the
  // caller's ASSERT on the rows stops before they are dereferenced.
  static UserCassetteConfig Shipped() {
    auto text = engine::Resources::Load<engine::TextAsset>("Data/userCassettesConfig");
    EXPECT_TRUE(text) << "the shipped configuration";
    return UserCassetteConfig::FromJson(text ? text->text : "");
  }
};

// The checks a configuration must pass before it ships.
TEST_F(UserCassetteConfigTest, TheShippedConfigurationHoldsATargetForEveryModeAndBucket) {
  UserCassetteConfig config = Shipped();
  ASSERT_TRUE(config.userCassetteRows);
  ASSERT_FALSE(config.userCassetteRows->empty());
  // Drops whatever loading logged, so the error count at the end covers the lookups alone.
  log.Clear();
  struct Target {
    const char* mode;
    int32_t bucket;
  } targets[] = {{"PvP", 0}, {"Draft", 4}, {"Mirror", 6}, {"Feature", 8}};
  // A lookup without a matching row gives 0, so a target above 0 also proves that the row exists.
  for (const Target& t : targets) {
    float target = config.GetTargetPlayerWinPercentage(t.mode, t.bucket);
    EXPECT_GT(target, 0) << t.mode;
    EXPECT_LT(target, 100) << t.mode;
  }
  EXPECT_GT(config.GetWavesReachedToRecord("Coop", 2), 0);
  for (const UserCassetteRow& row : *config.userCassetteRows) {
    EXPECT_GT(row.targetPlayerWinPercentage, 0) << row.ToString();
    EXPECT_GT(row.wavesReachedToRecord, 0) << row.ToString();
  }
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(UserCassetteConfigTest, LookupsTakeTheFirstRowOfTheExactModeAndBucket) {
  // The first two rows share mode PvP and bucket value 1; the lookup must give 40 and 7 from the
  // first, not 90 and 1. The lower-case pvp row is a mode of its own, so PvP with bucket value 2
  // finds nothing and gives 0.
  UserCassetteConfig config = UserCassetteConfig::FromJson(R"({"userCassetteRows":[
      {"mode":"PvP","bucketKey":"Arena","bucketValue":1,"targetPlayerWinPercentage":40,"wavesReachedToRecord":7},
      {"mode":"PvP","bucketKey":"Arena","bucketValue":1,"targetPlayerWinPercentage":90,"wavesReachedToRecord":1},
      {"mode":"pvp","bucketKey":"Arena","bucketValue":2,"targetPlayerWinPercentage":55.5,"wavesReachedToRecord":9},
      {"mode":"Coop","bucketKey":"Wins","bucketValue":2,"targetPlayerWinPercentage":60,"wavesReachedToRecord":11}]})");
  struct Case {
    const char* mode;
    int32_t bucket;
    float target;
    int32_t waves;
  } cases[] = {{"PvP", 1, 40, 7}, {"pvp", 2, 55.5f, 9}, {"Coop", 2, 60, 11}, {"PvP", 2, 0, 0}, {"Draft", 1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(config.GetTargetPlayerWinPercentage(c.mode, c.bucket), c.target) << c.mode << c.bucket;
    EXPECT_EQ(config.GetWavesReachedToRecord(c.mode, c.bucket), c.waves) << c.mode << c.bucket;
  }
  EXPECT_TRUE(log.Contains("No user cassette row for mode PvP, bucket value 2"));
  // By mode alone no mode is known.
  EXPECT_EQ(config.GetTargetPlayerWinPercentage("PvP"), 0);
  EXPECT_EQ(config.GetWavesReachedToRecord("Coop"), 0);
  EXPECT_TRUE(log.Contains("Unknown mode: PvP"));
  EXPECT_TRUE(log.Contains("Unknown mode: Coop"));
  EXPECT_EQ(config.userCassetteRows->front().ToString(),
            "mode: PvP, bucketKey: Arena, bucketValue: 1, targetPlayerWinPercentage: 40, wavesReachedToRecord: 7");
}

TEST_F(UserCassetteConfigTest, ItsTextFormAndWhatABadTextGives) {
  // Row B has no bucketKey or target and a string as its bucketValue. Those fields fall back to
  // empty or 0, while the valid 4 after them is still read.
  UserCassetteConfig two = UserCassetteConfig::FromJson(
      R"({"userCassetteRows":[{"mode":"A","bucketKey":"Wins","bucketValue":0,"targetPlayerWinPercentage":52.5,
          "wavesReachedToRecord":3},{"mode":"B","bucketValue":"x","wavesReachedToRecord":4}]})");
  EXPECT_EQ(two.ToString(),
            "mode: A, bucketKey: Wins, bucketValue: 0, targetPlayerWinPercentage: 52.5, wavesReachedToRecord: 3\n"
            "mode: B, bucketKey: , bucketValue: 0, targetPlayerWinPercentage: 0, wavesReachedToRecord: 4");
  for (const char* bad : {"", "not json", "[]", "{\"userCassetteRows\":5}"}) {
    UserCassetteConfig config = UserCassetteConfig::FromJson(bad);
    EXPECT_TRUE(!config.userCassetteRows || config.userCassetteRows->empty()) << bad;
  }
  // A default configuration has null rows, which ToString must report instead of walking them.
  EXPECT_EQ(UserCassetteConfig().ToString(), "UserCassetteRows is null");
  EXPECT_EQ(static_cast<int>(BucketKey::Wins), 1);
}

TEST_F(UserCassetteConfigTest, TheConstructorReadsTheAssetManagersTextAndIgnoresThePath) {
  engine::GameObject::Create("__app")->AddComponent<AssetManager>();
  Frames(1);
  // The path is the one Shipped loads successfully, so null rows here show that the constructor
  // didn't use it.
  UserCassetteConfig config("Data/userCassettesConfig");
  EXPECT_FALSE(config.userCassetteRows);  // the asset manager has no cassette configuration
  EXPECT_TRUE(log.Contains("No user cassette configuration"));
}

}  // namespace
