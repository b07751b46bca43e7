#pragma once
#include <functional>

namespace platform {

// Stand-in for the platform's game services: the local player's sign-in and
// the leaderboard view. Sign-in answers on a later frame.
class GameServices {
 public:
  static bool IsAuthenticated();
  static void Authenticate(std::function<void(bool success)> done);
  static int AuthenticateRequests();
  static void ShowLeaderboardUI();
  static int LeaderboardViews();
  static void Reset();
};

}  // namespace platform
