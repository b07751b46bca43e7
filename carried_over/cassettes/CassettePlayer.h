#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "carried_over/cassettes/Cassette.h"
#include "carried_over/cassettes/ShutdownCode.h"

namespace StandardModules::VxFirebase::Cassettes {

// Replays a cassette as an opponent: reads a recording text and plays its
// actions when the match reaches their wave and time. A game derives its
// own player for its actions; this one only logs them. The first player
// made is the instance until it is destroyed. Main thread only.
class CassettePlayer : public Cassette {
 public:
  static inline CassettePlayer* Instance = nullptr;

  bool Use = false;  // a cassette is loaded for replay
  bool RemoveCassette = false;

  CassettePlayer();
  ~CassettePlayer() override;
  CassettePlayer(const CassettePlayer&) = delete;
  CassettePlayer& operator=(const CassettePlayer&) = delete;

  // No game is named here: logs an error and makes nothing.
  static CassettePlayer* Create();
  static bool UseAndReady() { return Instance && Instance->Use; }

  virtual void Init();
  // Records from every line but the closing ones, which give the boss
  // titles, boss targets and pre-boss hit points; a line that cannot be
  // read is skipped with a warning. Then the instance is in use.
  virtual void SetRecording(const std::string& recording);
  virtual void DiscardActionIfOld(const Record& /*record*/) {}
  virtual bool ShouldActionPlay(const Record& /*record*/) { return true; }
  // The play order of actions due together: "high-priority" 0, "low-priority" 50, others 10.
  virtual int32_t SortVal(const Record& record) const;
  virtual void PlayAction(const std::string& action);
  virtual int32_t GetRandomBossRolled(int32_t round, const std::string& boss, int32_t count);

  void SetMetadata(const ::StandardModules::VxFirebase::Cassettes::CassetteMetadata& metadata);
  // Plays, by priority, the records at the front that are due at this wave
  // and time, and drops them; nothing without a wave.
  void PlayActionsAtTime(std::optional<int32_t> wave, float time);

  ShutdownCode ShutdownReason() const { return shutdownReason_; }
  // The first reason stays.
  void SetShutdownReason(ShutdownCode reason);

 private:
  ShutdownCode shutdownReason_ = ShutdownCode::NoShutdown;
};

}  // namespace StandardModules::VxFirebase::Cassettes
