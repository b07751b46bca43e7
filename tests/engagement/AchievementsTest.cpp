/*
 * Runs AchievementManager's check, which compares each achievement's progress with a cached value
 * and reports changes to the platform's game services. Tests fill the shared achievement list with
 * entries whose counts they control, start the check and let time pass, then read the recorded
 * reports, the cache, the stars and the log. The check works through the list nearest to
 * completion first, pauses after a report, and runs again if a report failed or another check was
 * requested meanwhile. Loading past progress and the achievements button are covered at the end.
 */
#include <string>
#include <vector>

#include "EngagementFixture.h"
#include "engagement/achievements/SocialSigninMessage.h"
#include "engine/ui/Canvas.h"

namespace engagement_test {
namespace {

using platform::GameServices;
using StandardModules::Social_Platform_Plugin::Scripts::AchievementManager;
using StandardModules::Social_Platform_Plugin::Scripts::Helper;
using StandardModules::Social_Platform_Plugin::Scripts::SocialSigninMessage;
using StandardModules::Social_Platform_Plugin::Scripts::VxAchievement;

class AchievementsTest : public EngagementTest {
 protected:
  AchievementsTest() {
    engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
    // Signed in is the default here; tests of the signed-out paths switch it off themselves.
    GameServices::SetAuthenticated(true);
  }

  // An achievement whose count the test sets.
  VxAchievement& Add(const std::string& id, int denominator, int* count) {
    // The lambda reads the caller's int at every call, so changing it changes the progress, and it
    // must outlive the check. Reports carry the plain id, not the one with the ios prefix. Use the
    // returned reference before the next Add, which may move the elements if the list reallocates.
    AppEngagement::Get().Achievements.emplace_back(
        "Name " + id, "ios." + id, id, [count] { return *count; }, denominator);
    return AppEngagement::Get().Achievements.back();
  }
  static std::vector<std::string> ReportedIds() {
    std::vector<std::string> ids;
    for (const auto& report : GameServices::Reports()) ids.push_back(report.id);
    return ids;
  }
};

TEST_F(AchievementsTest, ProgressIsFlooredPercentAndADenominatorOfZeroIsAnError) {
  struct Case {
    // 1 of 3 is 33.3 and gives 33, and 2 of 3 is 66.7 and gives 66. Progress is not capped, so 7
    // of 5 gives 140. A zero denominator gives 0 and the logged question below.
    int count, denominator, progress;
  } cases[] = {{0, 10, 0}, {1, 3, 33}, {2, 3, 66}, {3, 3, 100}, {7, 5, 140}, {5, 0, 0}};
  for (const Case& c : cases) {
    int count = c.count;
    VxAchievement a(
        "Goals", "ios.goals", "goals", [&count] { return count; }, c.denominator);
    EXPECT_EQ(a.GetProgress(), c.progress) << c.count << "/" << c.denominator;
  }
  EXPECT_TRUE(log.Contains("Why is the denominator for Goals 0?"));
  int three = 3;
  VxAchievement a(
      "Goals", "ios.goals", "goals", [&three] { return three; }, 4);
  EXPECT_EQ(a.ToString(), "Goals with ID (goals) has progress 75%");
}

// Cached 95, 40 and 100.5, all now complete: the reports come in the order
// 95, 40, 100.5 (past 100 sorts last).
TEST_F(AchievementsTest, TheNearestToCompletionAreProcessedFirst) {
  // 200 of 100 is above every cached value, so none of the three is skipped. They are added in a
  // different order from the expected one, which leaves the sort to produce it.
  int full = 200;
  for (auto [id, cached] : {std::pair{"forty", 40.0}, {"past", 100.5}, {"ninety_five", 95.0}}) {
    VxAchievement& a = Add(id, 100, &full);
    AchievementManager::SetCachedProgress(a, cached);
  }
  AchievementManager::CheckAchievementUnlock();
  // Three reports with a second's pause after each take about three seconds.
  Seconds(5);
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"ninety_five", "forty", "past"}));
}

TEST_F(AchievementsTest, AReportIsFollowedByAOneSecondPauseAndASkipIsNot) {
  int reported = 60, same = 30;
  Add("first", 100, &same);
  Add("second", 100, &reported);
  Add("third", 100, &reported);
  // A cached 30 also puts this entry ahead of the other two, so the skip happens before the first
  // report.
  AchievementManager::SetCachedProgress(AppEngagement::Get().Achievements[0], 30);  // equal: skipped
  AchievementManager::CheckAchievementUnlock();
  // No frame has run yet: the check gets as far as its first report inside the call itself.
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"second"})) << "the first is skipped at once";
  Seconds(0.9f);
  EXPECT_EQ(ReportedIds().size(), 1u);
  // 0.9 and 0.2 seconds make 1.1, just past the pause.
  Seconds(0.2f);
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"second", "third"}));
  // The pause after the last report has to run out before the check counts as finished.
  Seconds(1.5f);
  EXPECT_FALSE(AchievementManager::_isCheckingAchievements);
  EXPECT_DOUBLE_EQ(AchievementManager::GetCachedProgress(AppEngagement::Get().Achievements[1]), 60);
  EXPECT_TRUE(log.Contains("Achievements - succeeded registering [Name second with ID (second) has progress 60%]"));
}

TEST_F(AchievementsTest, AFailedReportRunsTheCheckOnceMore) {
  int count = 20;
  Add("goals", 100, &count);
  // Only the next report fails, so the repeated check succeeds.
  GameServices::failNextReports() = 1;
  AchievementManager::CheckAchievementUnlock();
  Seconds(3);
  // The failed attempt is recorded as well, which makes two entries for one achievement.
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"goals", "goals"}));
  EXPECT_TRUE(log.Contains("Achievements - failed registering"));
  EXPECT_FALSE(AchievementManager::_isCheckingAchievements);
  EXPECT_DOUBLE_EQ(AchievementManager::GetCachedProgress(AppEngagement::Get().Achievements[0]), 20);
}

TEST_F(AchievementsTest, ACheckAskedWhileOneRunsIsQueuedOnce) {
  int count = 20;
  Add("goals", 100, &count);
  AchievementManager::CheckAchievementUnlock();
  Frames(3);  // the report is answered during the pause
  // Without a new count the queued check would find progress equal to the cache and report
  // nothing.
  count = 40;
  AchievementManager::CheckAchievementUnlock();
  // Both requests end up in the same flag, so the second adds no further run.
  AchievementManager::CheckAchievementUnlock();
  EXPECT_TRUE(AchievementManager::_shouldCheckAgain);
  Seconds(4);
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"goals", "goals"}));
  EXPECT_EQ(GameServices::Reports().back().percentCompleted, 40);
}

TEST_F(AchievementsTest, CompletionAwardsStarsAndSendsItsEventOnlyAtExactly100) {
  struct Case {
    int count;
    bool event;
  } cases[] = {{10, true}, {12, false}, {9, false}};
  // With a denominator of 10, a count of 10 is 100% and brings stars and the event, 12 is 120% and
  // brings stars alone, and 9 is 90% and brings neither.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Every case starts from nothing, since stars, events or cached progress left by the case
    // before would change what the check does.
    AppEngagement::Get().Achievements.clear();
    AchievementManager::ResetState();
    platform::AttributionSdk::Reset();
    engine::PlayerPrefs::DeleteAll();
    int count = c.count;
    Add("ten_goals", 10, &count);
    AchievementManager::CheckAchievementUnlock();
    Seconds(2);
    EXPECT_EQ(AppEngagement::Get().vxQuestRewards.GetStars(), c.count >= 10 ? 3 : 0);
    auto sent = Sent("Rating");
    ASSERT_EQ(sent.size(), c.event ? 1u : 0u);
    // With no event there is no payload, and sent[0] below would be out of range.
    if (!c.event) continue;
    for (const char* field : {"\"counter\":\"achievement\"", "\"type\":\"ten_goals\"", "\"end_state\":\"100\"",
                              "\"type_2\":\"ios.ten_goals\""})
      EXPECT_NE(sent[0].payload.find(field), std::string::npos) << field;
  }
}

TEST_F(AchievementsTest, NothingIsCheckedWhileSignedOut) {
  GameServices::SetAuthenticated(false);
  int count = 50;
  Add("goals", 100, &count);
  AchievementManager::CheckAchievementUnlock();
  Seconds(2);
  // The start line is logged even when signed out, with the sign-in state and the count in it, but
  // no report follows.
  EXPECT_TRUE(GameServices::Reports().empty());
  EXPECT_TRUE(
      log.Contains("Achievements - Starting check unlock coroutine. Authenticated? False - Achievement Count: 1"));
}

TEST_F(AchievementsTest, PastProgressIsCachedAwardedAndThenChecked) {
  int count = 3;
  Add("done", 3, &count);
  Add("half", 10, &count);
  // These match the local progress: 3 of 3 is 100 and 3 of 10 is 30. The third id has no local
  // achievement, so it is counted among the three loaded but only logged.
  GameServices::SetAchievement("done", 100);
  GameServices::SetAchievement("half", 30);
  GameServices::SetAchievement("gone", 50);
  AchievementManager::LoadAchievementStatus();
  Seconds(3);
  EXPECT_TRUE(log.Contains("Got 3 achievements that were already partially unlocked or completed"));
  EXPECT_TRUE(
      log.Contains("Achievement with ID gone from LoadAchievements is not present in "
                   "VxGameManager.Instance.Achievements."));
  EXPECT_EQ(AppEngagement::Get().vxQuestRewards.GetStars(), 3) << "once, though the check finds it complete too";
  EXPECT_DOUBLE_EQ(AchievementManager::GetCachedProgress(AppEngagement::Get().Achievements[0]), 100);
  EXPECT_TRUE(GameServices::Reports().empty()) << "nothing moved past what the services hold";
  // Completion found while loading brings the stars without the event that a fresh completion
  // sends.
  EXPECT_TRUE(Sent("Rating").empty());
}

TEST_F(AchievementsTest, TheCacheKeepsTheLargerValueInSinglePrecision) {
  int count = 0;
  VxAchievement& a = Add("goals", 10, &count);
  AchievementManager::SetCachedProgress(a, 40.1);
  AchievementManager::SetCachedProgress(a, 20);
  // 40.1 is stored as a float and widened again, giving about 40.0999985, so a comparison with the
  // double 40.1 would fail. The later 20 is smaller and leaves the value alone.
  EXPECT_DOUBLE_EQ(AchievementManager::GetCachedProgress(a), static_cast<double>(40.1f));
  // The key does not exist before the first call, so counting starts from zero.
  Helper::IncPref("plays");
  Helper::IncPref("plays");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("plays"), 2);
}

TEST_F(AchievementsTest, TheButtonOpensTheScreenOrAsksForASignIn) {
  // The button has three outcomes: the achievements screen when signed in, a sign-in request when
  // none has failed this session, and a message once one has.
  auto* manager = AchievementManager::Instance.get();
  manager->OnAchievementButtonPressed();
  EXPECT_EQ(GameServices::AchievementViews(), 1);
  EXPECT_TRUE(log.Contains("User authenticated, showing achievements"));

  GameServices::SetAuthenticated(false);
  manager->OnAchievementButtonPressed();
  EXPECT_TRUE(log.Contains("User did not attempt an authentication this session, authenticating"));
  Frames(2);
  EXPECT_EQ(GameServices::AchievementViews(), 1) << "the sign-in request answers nothing";

  // The message is attached to a canvas, so one has to exist before the third press.
  engine::Canvas::Create("Canvas");
  // Set directly, because the sign-in request above never reports a failure that would set it.
  AchievementManager::_failedAuthThisSession = true;
  manager->OnAchievementButtonPressed();
  EXPECT_TRUE(log.Contains("We already failed auth this session, showing error dialog"));
  EXPECT_TRUE(log.Contains("Spawning Error Dialog"));
  engine::GameObject* hint = engine::GameObject::Find("SocialSigninMessage");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->transform()->parent()->gameObject()->name(), "Canvas");
  EXPECT_EQ(hint->GetComponent<SocialSigninMessage>()->mainText->text(), AchievementManager::AndroidSignInText);
  EXPECT_TRUE(
      log.Contains(std::string("Setting text of SocialSigninMessage to ") + AchievementManager::AndroidSignInText));
}

}  // namespace
}  // namespace engagement_test
