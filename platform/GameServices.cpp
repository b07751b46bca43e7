#include "platform/GameServices.h"

#include "platform/ServicePump.h"

namespace platform {
namespace {

struct State {
  bool authenticated = false;
  int authenticateRequests = 0;
  int leaderboardViews = 0;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

bool GameServices::IsAuthenticated() { return Current().authenticated; }

void GameServices::Authenticate(std::function<void(bool success)> done) {
  ++Current().authenticateRequests;
  ServicePump::After(0, [done = std::move(done)] {
    Current().authenticated = true;
    if (done) done(true);
  });
}

int GameServices::AuthenticateRequests() { return Current().authenticateRequests; }

void GameServices::ShowLeaderboardUI() { ++Current().leaderboardViews; }

int GameServices::LeaderboardViews() { return Current().leaderboardViews; }

void GameServices::Reset() { Current() = State(); }

}  // namespace platform
