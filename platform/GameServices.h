#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// Stand-in for the platform's game services: the local player's sign-in, the
// leaderboard and achievement views, and achievement progress. Answers come
// on a later frame; progress reported is kept for the run, and a scripted
// number of reports can be made to fail.
class GameServices {
 public:
  struct AchievementStatus {
    std::string id;
    double percentCompleted = 0;
  };

  static bool IsAuthenticated();
  static void Authenticate(std::function<void(bool success)> done);
  static int AuthenticateRequests();
  static void ShowLeaderboardUI();
  static int LeaderboardViews();

  // The player's achievements that have progress, in the order first reported.
  static void LoadAchievements(std::function<void(std::vector<AchievementStatus>)> done);
  static void ReportProgress(const std::string& id, double percent, std::function<void(bool success)> done);
  static void ShowAchievementsUI();
  static int AchievementViews();
  // What a test scripts: progress already on the server, failing reports.
  static void SetAchievement(const std::string& id, double percent);
  static std::vector<AchievementStatus> Achievements();
  static std::vector<AchievementStatus> Reports();  // every report, oldest first
  static int& failNextReports();
  static void SetAuthenticated(bool signedIn);
  static void Reset();
};

}  // namespace platform
