#include "game/leaderboard/DoredaziLeaderBoardController.h"

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "game/TeamFlags.h"

engine::Ref<DoredaziLeaderBoardController> DoredaziLeaderBoardController::Instance;

void DoredaziLeaderBoardController::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
}

void DoredaziLeaderBoardController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

std::string DoredaziLeaderBoardController::GetSeasonFromTicks(int64_t ticks) {
  engine::DateTime date(ticks);
  return std::to_string(date.Month()) + "_" + std::to_string(date.Year());
}

void DoredaziLeaderBoardController::IncrementScore(int64_t ticks, const std::string& team, int32_t increment) {
  TeamFlags::WcCountry* country = TeamFlags::GetWcCountry(team);
  if (!country) {
    engine::Debug::LogError("Error getting leaderboard");
    return;
  }
  country->Goals += increment;
  engine::Debug::Log("Leaderboard " + GetSeasonFromTicks(ticks) + ": " + team + " = " + std::to_string(country->Goals));
}
