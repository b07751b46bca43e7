#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/database/RealtimeDatabase.h"

namespace testkit {

// The embedded leaderboard store of the data folder, as other game
// processes left it and as a test reads it back.
class LeaderboardStore {
 public:
  explicit LeaderboardStore(const std::string& endpoint = "sqlite:leaderboard.db") {
    std::string error;
    db_ = platform::RealtimeDatabase::Open(endpoint, error);
    if (!db_) throw std::invalid_argument(error);
  }
  void Seed(const std::string& season, const std::vector<std::pair<std::string, int64_t>>& counts) {
    for (const auto& [team, goals] : counts) db_->GetReference(season).Child(team).IncrementAsync(goals)->Result();
  }
  // 0 where nothing is stored.
  int64_t Stored(const std::string& season, const std::string& team) {
    auto value = db_->GetReference(season).Child(team).GetValueAsync()->Result().Value();
    return value.is_null() ? 0 : value.template get<int64_t>();
  }

 private:
  std::shared_ptr<platform::RealtimeDatabase> db_;
};

}  // namespace testkit
