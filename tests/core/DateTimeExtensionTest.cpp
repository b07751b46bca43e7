/*
 * Sets the fixture's UTC clock to a time on 10 March 2026 and checks two answers for a daily reset
 * at hour 4: when the next one comes, and whether a given moment lies past today's.
 */
#include "core/utils/DateTimeExtension.h"

#include "testkit/EngineFixture.h"

namespace {

struct ResetCase {
  int hour;
  int minute;
  engine::DateTime expectedNext;
};

class DateTimeExtensionTest : public testkit::EngineTest, public ::testing::WithParamInterface<ResetCase> {
 protected:
  void SetClock(int hour, int minute) {
    clock->SetUtcTicks(engine::DateTime(2026, 3, 10, hour, minute, 0, 0, engine::DateTimeKind::Utc).ticks);
  }
};

TEST_P(DateTimeExtensionTest, NextResetAtFour) {
  SetClock(GetParam().hour, GetParam().minute);
  EXPECT_EQ(DateTimeExtension::GetNextResetTime(4), GetParam().expectedNext);
}

// The reset hour itself counts as passed: 3:59 still gives 4:00 the same day, while 4:00 gives the
// next day.
INSTANTIATE_TEST_SUITE_P(Times, DateTimeExtensionTest,
                         ::testing::Values(ResetCase{3, 59, engine::DateTime(2026, 3, 10, 4)},
                                           ResetCase{4, 0, engine::DateTime(2026, 3, 11, 4)},
                                           ResetCase{0, 0, engine::DateTime(2026, 3, 10, 4)},
                                           ResetCase{23, 59, engine::DateTime(2026, 3, 11, 4)}));

// The limit is 4:00 on the clock's day, so 1:00 on the 11th is past it although its hour is below
// 4.
TEST_F(DateTimeExtensionTest, PassedResetTimeFromTodaysResetOn) {
  SetClock(12, 0);
  EXPECT_FALSE(DateTimeExtension::HasPassedResetTime(engine::DateTime(2026, 3, 10, 3, 59, 59), 4));
  EXPECT_TRUE(DateTimeExtension::HasPassedResetTime(engine::DateTime(2026, 3, 10, 4), 4));
  EXPECT_TRUE(DateTimeExtension::HasPassedResetTime(engine::DateTime(2026, 3, 11, 1), 4));
}

}  // namespace
