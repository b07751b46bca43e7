/*
 * Moves monthly goal counts between the realtime database and the shared team table. Update polls
 * until the configuration and Firebase are ready, then starts the two season reads once. Each read
 * hands its snapshot to ApplyScores on the main thread, which writes the counts and then ranks the
 * table. IncrementScore queues an atomic addition followed by a reload, and both paths get their
 * client from Database(), which opens it on first use.
 */
#include "game/leaderboard/DoredaziLeaderBoardController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/FirebaseInitializer.h"
#include "core/VxGameManager.h"
#include "core/VxTaskExtensions.h"
#include "engine/Log.h"
#include "game/TeamFlags.h"
#include "game/leaderboard/LeaderboardWinner.h"

using platform::DataSnapshot;
using StandardModule::VxGameManager;
using SnapshotTask = engine::TaskOf<DataSnapshot>;

engine::Ref<DoredaziLeaderBoardController> DoredaziLeaderBoardController::Instance;

namespace {

// A stored count as a 32-bit number; anything else cannot be converted.
int32_t ToInt32(const nlohmann::json& value, const std::string& key) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  if (value.is_number_integer()) {
    // Unsigned values are compared as unsigned first: read as int64_t, the largest uint64_t would
    // turn into -1 and pass the range test.
    if (value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                   : value.get<int64_t>() >= kMin && value.get<int64_t>() <= kMax)
      return static_cast<int32_t>(value.get<int64_t>());
  } else if (value.is_number_float()) {
    // Under the default rounding mode 12.6 becomes 13 and 2.5 becomes 2. NaN fails both
    // comparisons below and ends in the throw, as do strings, booleans and null.
    const double rounded = std::nearbyint(value.get<double>());
    if (rounded >= kMin && rounded <= kMax) return static_cast<int32_t>(rounded);
  }
  throw std::overflow_error("the count of " + key + " (" + value.dump() + ") is not a 32-bit number");
}

std::string Why(const engine::Task& task) {
  if (task.IsCanceled()) return "the read was cancelled";
  // Rethrowing is the way to reach the message inside an exception_ptr. Exceptions not derived
  // from std::exception fall through to the general text.
  try {
    if (auto e = task.Exception()) std::rethrow_exception(e);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown failure";
}

}  // namespace

void DoredaziLeaderBoardController::Awake() {
  if (Instance && Instance.get() != this) {
    engine::Debug::LogError("Multiple instances of DoredaziLeaderBoardController!");
    // Removes only this component, because the "__app" object it sits on also carries the
    // application manager.
    Destroy(this);
    return;
  }
  Instance = this;
}

void DoredaziLeaderBoardController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
  database.reset();  // operations not started yet are dropped
}

void DoredaziLeaderBoardController::Update() {
  if (_initialized) return;
  if (!manager_) manager_ = engine::FindObjectOfType<VxGameManager>();  // looked for until it is there
  VxGameManager* manager = manager_.get();
  // LeaderboardsEnabled is looked at only after remote configuration has succeeded, so the
  // decision below does not rest on a value from before that. Until then the check repeats on each
  // Update.
  if (!manager || manager->remoteConfigInitialized != VxGameManager::RemoteConfigStatus::Success ||
      !StandardModule::FirebaseInitializer::initialized)
    return;
  if (manager->LeaderboardsEnabled == 0) {
    setEnabled(false);
    return;
  }
  // A client handed in from outside makes up for an empty URL.
  if (databaseUrl.empty() && !database) return;
  // Set before the reads start and not reset if they fail, so Update does not repeat a failed
  // load.
  _initialized = true;
  const engine::DateTime now = VxGameManager::GetUtcNow();
  RefreshScores(now.ticks, false);
  RefreshScores(now.AddMonths(-1).ticks, true);
}

platform::RealtimeDatabase* DoredaziLeaderBoardController::Database() {
  // Returns the open client, or null when there is no URL or an earlier opening failed. A refused
  // URL is not tried again, which keeps the error from being logged on each call. Callers have to
  // handle null.
  if (database || databaseUrl.empty() || endpointRefused_) return database.get();
  std::string error;
  database = platform::RealtimeDatabase::Open(databaseUrl, error);
  if (!database) {
    endpointRefused_ = true;
    engine::Debug::LogError("Leaderboard database: " + error);
  }
  return database.get();
}

void DoredaziLeaderBoardController::IncrementScore(int64_t ticks, const std::string& team, int32_t increment) {
  // The name becomes a database key: only the table's teams are counted.
  if (!TeamFlags::GetWcCountry(team)) {
    engine::Debug::LogError("Error getting leaderboard: no team named \"" + team + "\"");
    return;
  }
  platform::RealtimeDatabase* db = Database();
  if (!db) {
    engine::Debug::LogError("Error getting leaderboard");
    return;
  }
  // The caller's ticks choose the season that receives the goals, while the reload below uses the
  // current time. Goals from 31 January sent on 1 February count for January, and February is what
  // gets reloaded.
  const std::string season = LeaderboardWinner::GetSeasonFromTicks(ticks);
  // The sum is made from the stored value inside the transaction, so two players adding at once do
  // not overwrite each other: 120 plus 3 gives 123, and a team with no entry starts from 0. The
  // increment is captured by value because the function runs after this method may have returned.
  auto update = db->GetReference(season).Child(team).RunTransaction(
      [increment](std::optional<int64_t> stored) { return stored.value_or(0) + increment; });
  standardmodules::Utils::VxTaskExtensions::ThenOnMain<SnapshotTask>(update, [](std::shared_ptr<SnapshotTask> t) {
    if (!t->IsCompletedSuccessfully()) engine::Debug::LogError("Error getting leaderboard");
  });
  // Queued behind the update, so it reads the count the update left.
  RefreshScores(VxGameManager::GetUtcNowTicks(), false);
}

engine::TaskPtr<DataSnapshot> DoredaziLeaderBoardController::RefreshScores(int64_t ticks, bool previousMonth) {
  const std::string season = LeaderboardWinner::GetSeasonFromTicks(ticks);
  platform::RealtimeDatabase* db = Database();
  if (!db) {
    engine::Debug::LogError("Error getting leaderboard: no database for season " + season);
    return nullptr;
  }
  auto read = db->GetReference(season).GetValueAsync();
  // The handler captures only the flag, and ApplyScores is static, so a read that ends after this
  // controller is destroyed does not touch it.
  standardmodules::Utils::VxTaskExtensions::ThenOnMain<SnapshotTask>(
      read, [previousMonth](std::shared_ptr<SnapshotTask> t) {
        if (!t->IsCompletedSuccessfully()) {
          engine::Debug::LogError("Error getting leaderboard: " + Why(*t));
          return;
        }
        try {
          ApplyScores(t->Result(), previousMonth);
        } catch (const std::exception& e) {
          // The teams changed before the failure keep their new counts.
          engine::Debug::LogError(std::string("Error refreshing leaderboard: ") + e.what());
        }
      });
  return read;
}

void DoredaziLeaderBoardController::ApplyScores(const DataSnapshot& season, bool previousMonth) {
  // Returns a reference to the field of the chosen month, so that loading, sorting and the log all
  // work on the same count.
  auto goalsOf = [previousMonth](TeamFlags::WcCountry& team) -> int32_t& {
    return previousMonth ? team.LastMonthGoals : team.Goals;
  };
  // Only teams present in the snapshot are written; the others keep the count they had. Ranking
  // waits until after the loop, so a count that fails to convert leaves all ranks as they were.
  for (const DataSnapshot& child : season.Children()) {
    TeamFlags::WcCountry* country = TeamFlags::GetWcCountry(child.Key());
    if (!country) continue;  // not a team of this game
    goalsOf(*country) = ToInt32(child.Value(), child.Key());
  }
  // Ranked on a copy: the shared list keeps its order. Equal counts take
  // consecutive ranks in no set order; teams without goals are ranked too.
  std::vector<TeamFlags::WcCountry*> ranked;
  // Holding pointers means the sort moves only addresses while the ranks land in the shared teams.
  // They stay valid because the list itself is not changed in this method.
  for (auto& team : TeamFlags::countries()) ranked.push_back(&team);
  std::sort(ranked.begin(), ranked.end(), [&](auto* a, auto* b) { return goalsOf(*a) > goalsOf(*b); });
  for (size_t i = 0; i < ranked.size(); ++i)
    (previousMonth ? ranked[i]->LastMonthRank : ranked[i]->Rank) = static_cast<int32_t>(i + 1);
  if (ranked.empty()) return;
  TeamFlags::WcCountry& first = *ranked.front();
  engine::Debug::Log("Leaderboard scores refreshed for " + std::string(previousMonth ? "last month" : "this month") +
                     " (" + season.Key() + "). First country is " +
                     std::to_string(previousMonth ? first.LastMonthRank : first.Rank) + ": " + first.Name + " with " +
                     std::to_string(goalsOf(first)) + " goals");
}
