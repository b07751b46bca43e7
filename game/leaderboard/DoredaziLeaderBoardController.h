#pragma once
#include <cstdint>
#include <string>

#include "engine/GameObject.h"

// The monthly country leaderboard as far as play reaches it: each goal adds
// one to the player's team. Until the realtime database is connected the
// counts live in the team table for the run.
class DoredaziLeaderBoardController final : public engine::Behaviour {
 public:
  static engine::Ref<DoredaziLeaderBoardController> Instance;

  // "<month>_<year>" of the UTC date of `ticks`.
  static std::string GetSeasonFromTicks(int64_t ticks);
  void IncrementScore(int64_t ticks, const std::string& team, int32_t increment);

  void Awake() override;
  void OnDestroy() override;
};
