/*
 * Treats a leaderboard entry as a plain value: how it is constructed, how it becomes JSON and
 * display text, and when two entries are equal. Its timestamp is in whole seconds on the engine's
 * DateTime scale, and the fixture's clock supplies the offset to local time.
 */
#include "game/leaderboard/UserScore.h"

#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "testkit/EngineFixture.h"

namespace {

class UserScoreTest : public testkit::EngineTest {};

TEST_F(UserScoreTest, TheShortFormUsesTheIdAsTheNameAndLeavesTheListsUnset) {
  UserScore score("id-7", 42, 100);
  EXPECT_EQ(score.Username, "id-7");
  EXPECT_FALSE(score.OtherData);
  EXPECT_FALSE(score.OtherLevelData);
  // An unset list is written as null, while the empty list further down is written as [].
  // Comparing whole strings also fixes the order of the keys.
  EXPECT_EQ(score.ToDictionary().dump(),
            R"({"user_id":"id-7","username":"id-7","score":42,"timestamp":100,"data":null,"levelData":null})");
  UserScore full("id-8", "Striker", 3, 5, std::vector<int32_t>{1, 2}, std::vector<int32_t>{});
  EXPECT_EQ(full.ToDictionary().dump(),
            R"({"user_id":"id-8","username":"Striker","score":3,"timestamp":5,"data":[1,2],"levelData":[]})");
}

TEST_F(UserScoreTest, TheDateIsLocalAndTheTextNamesIdScoreAndDate) {
  // With two hours of offset 12:05 is shown as 2:05 PM. Further down, 22:00 becomes midnight, so
  // the date moves to the next day as well.
  clock->SetLocalOffsetTicks(engine::TimeSpan::FromHours(2).ticks);
  const int64_t seconds = engine::DateTime(2026, 3, 9, 12, 5, 0).ticks / engine::TimeSpan::TicksPerSecond;
  UserScore score("id-7", 42, seconds);
  EXPECT_EQ(score.ShortDateString(), "3/9/2026 2:05 PM");
  EXPECT_EQ(score.ToString(), "UserID: id-7, Score: 42, Timestamp: 3/9/2026 2:05 PM");
  EXPECT_EQ(UserScore("a", 0, engine::DateTime(2026, 3, 9, 22, 0, 0).ticks / engine::TimeSpan::TicksPerSecond)
                .ShortDateString(),
            "3/10/2026 12:00 AM");
}

TEST_F(UserScoreTest, EqualityIsIdScoreAndTime) {
  const UserScore base("id-7", "Striker", 42, 100, std::nullopt, std::nullopt);
  struct Case {
    UserScore other;
    bool equal;
  };
  // The first entry differs only in name and data and still counts as equal. The others change one
  // thing each: the letter case of the id, the score, and the time.
  const Case cases[] = {
      {UserScore("id-7", "Another name", 42, 100, std::vector<int32_t>{9}, std::nullopt), true},
      {UserScore("ID-7", 42, 100), false},
      {UserScore("id-7", 43, 100), false},
      {UserScore("id-7", 42, 101), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base == c.other, c.equal) << c.other.ToString();
    // Equal entries must have equal hashes. Unequal ones may collide, so nothing is asked of them.
    if (c.equal) {
      EXPECT_EQ(base.GetHashCode(), c.other.GetHashCode());
    }
  }
  // The hash wraps in 32 bits and does not throw for large values.
  EXPECT_NE(UserScore("x", INT64_MAX, 1).GetHashCode(), UserScore("x", 0, 1).GetHashCode());
}

}  // namespace
