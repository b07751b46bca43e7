#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Coroutine.h"

namespace StandardModules::DeviceInfo {

// Keeps the round-trip times of the last pings to a few public addresses.
// The engine has no ICMP ping here, so no ping is ever sent and no result
// comes in: GetPing answers -1 until pings exist.
class PingProvider : public Singleton<PingProvider> {
 public:
  bool autoStartPings = false;
  std::vector<std::string> ips{"8.8.8.8", "1.1.1.1", "9.9.9.9"};
  std::vector<int64_t> startTime, lastResult;
  engine::CoroutineHandle pingCo;

  void Start() override;
  void StartRoutine();
  void StopRoutine() { pingCo = {}; }
  bool Running() const { return pingCo.running(); }
  // Mean of the positive results in whole ms; -1 when there is none.
  int64_t GetPing() const;

 private:
  engine::Coroutine PingRoutine();
};

}  // namespace StandardModules::DeviceInfo
