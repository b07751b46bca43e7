#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "core/VxGameManager.h"
#include "engine/GameObject.h"
#include "engine/Task.h"
#include "platform/database/RealtimeDatabase.h"

// The monthly country leaderboard: loads this month's and last month's goal
// counts from the realtime database into the shared team table, ranks the
// teams, and adds the player's goals to the database. It lives on the
// persistent "__app" object, so the menu has last month's ranks on its first
// visit. Database work runs on workers; its results reach the table on the
// main thread.
class DoredaziLeaderBoardController final : public engine::Behaviour {
 public:
  static engine::Ref<DoredaziLeaderBoardController> Instance;

  bool _initialized = false;  // the two season loads have been started
  // The setting "databaseUrl": "sqlite:FILE" or "redis://HOST:PORT". Loads
  // wait while it is empty.
  std::string databaseUrl;
  // The client; opened from `databaseUrl` at its first use unless one is
  // handed in.
  std::shared_ptr<platform::RealtimeDatabase> database;

  // Adds `increment` goals for `team` in the season of `ticks` as one atomic
  // update, then reloads this month.
  void IncrementScore(int64_t ticks, const std::string& team, int32_t increment);
  // Loads the season of `ticks` into this month's fields or, with
  // `previousMonth`, last month's. The task is the read; the table changes
  // on the main thread once it has ended. None when there is no database.
  engine::TaskPtr<platform::DataSnapshot> RefreshScores(int64_t ticks, bool previousMonth);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::RealtimeDatabase* Database();
  static void ApplyScores(const platform::DataSnapshot& season, bool previousMonth);
  bool endpointRefused_ = false;  // said once
  engine::Ref<StandardModule::VxGameManager> manager_;
};
