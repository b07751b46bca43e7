/*
 * Keeps sign-in, achievement progress and view counters in one static state. Requests are answered
 * through the service pump, so their callbacks run after the call has returned. The outcome of a
 * progress report is fixed when it is made, but its effect appears when the answer comes. There is
 * no lock, so callers and pump callbacks must share a thread.
 */
#include "platform/GameServices.h"

#include <algorithm>

#include "platform/ServicePump.h"

namespace platform {
namespace {

struct State {
  bool authenticated = false;
  int authenticateRequests = 0;
  int leaderboardViews = 0;
  int achievementViews = 0;
  int failNextReports = 0;
  std::vector<GameServices::AchievementStatus> achievements;
  std::vector<GameServices::AchievementStatus> reports;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

bool GameServices::IsAuthenticated() { return Current().authenticated; }

void GameServices::Authenticate(std::function<void(bool success)> done) {
  // The request counts at once, while the sign-in shows only when the answer comes, just before
  // `done` runs.
  ++Current().authenticateRequests;
  ServicePump::After(0, [done = std::move(done)] {
    Current().authenticated = true;
    if (done) done(true);
  });
}

int GameServices::AuthenticateRequests() { return Current().authenticateRequests; }

void GameServices::ShowLeaderboardUI() { ++Current().leaderboardViews; }

int GameServices::LeaderboardViews() { return Current().leaderboardViews; }

void GameServices::LoadAchievements(std::function<void(std::vector<AchievementStatus>)> done) {
  ServicePump::After(0, [done = std::move(done)] {
    // The list is read when the answer comes, so progress stored since the request is included.
    if (done) done(Current().achievements);
  });
}

void GameServices::SetAchievement(const std::string& id, double percent) {
  auto& list = Current().achievements;
  // A known id keeps its place in the list and takes the new percentage, even a lower one.
  auto it = std::find_if(list.begin(), list.end(), [&](const AchievementStatus& a) { return a.id == id; });
  if (it == list.end())
    list.push_back({id, percent});
  else
    it->percentCompleted = percent;
}

void GameServices::ReportProgress(const std::string& id, double percent, std::function<void(bool success)> done) {
  State& s = Current();
  s.reports.push_back({id, percent});
  // With failNextReports at 2, the next two reports fail and count it down to 0, and the third
  // succeeds. Failed reports are still kept in `reports`.
  const bool success = s.failNextReports <= 0;
  if (!success) --s.failNextReports;
  ServicePump::After(0, [id, percent, success, done = std::move(done)] {
    // Stored before `done` runs, so the callback already finds the new progress.
    if (success) SetAchievement(id, percent);
    if (done) done(success);
  });
}

void GameServices::ShowAchievementsUI() { ++Current().achievementViews; }

int GameServices::AchievementViews() { return Current().achievementViews; }

std::vector<GameServices::AchievementStatus> GameServices::Achievements() { return Current().achievements; }

std::vector<GameServices::AchievementStatus> GameServices::Reports() { return Current().reports; }

int& GameServices::failNextReports() { return Current().failNextReports; }

void GameServices::SetAuthenticated(bool signedIn) { Current().authenticated = signedIn; }

// Assigns over the static object, so a reference obtained from failNextReports() stays valid and
// then reads 0.
void GameServices::Reset() { Current() = State(); }

}  // namespace platform
