#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Coroutine.h"
#include "platform/SettingsFile.h"
#include "platform/net/IcmpEcho.h"

namespace StandardModules::DeviceInfo {

// The addresses pinged by default, from the settings file's "ping" section.
struct PingSettings : platform::SettingsSection<PingSettings> {
  static constexpr const char* kSection = "ping";
  std::vector<std::string> addresses;
  static PingSettings Read(const nlohmann::json& section);
};

// Keeps pinging a few public addresses and answers with the mean round-trip
// time of their last answers.
class PingProvider : public Singleton<PingProvider> {
 public:
  PingProvider();

  bool autoStartPings = false;
  std::vector<std::string> ips;
  // The echo in flight per address (none between answers).
  std::vector<std::shared_ptr<platform::net::EchoProbe>> activePings;
  // When the echo in flight was sent, and the last round trip (-1: lost or
  // timed out, 0: no answer yet), in milliseconds.
  std::vector<int64_t> startTime, lastResult;
  engine::CoroutineHandle pingCo;

  // Makes the echo for one address: ICMP, unless a test puts in its own.
  using PingFactory = std::function<std::shared_ptr<platform::net::EchoProbe>(const std::string& address)>;
  static PingFactory& MakePing();

  void Start() override;
  void StartRoutine();
  void StopRoutine() { pingCo = {}; }
  bool Running() const { return pingCo.running(); }
  // Mean of the positive results in whole ms; -1 when there is none.
  int64_t GetPing() const;

 private:
  engine::Coroutine PingRoutine();
  int64_t AcceptablePing() const;
};

}  // namespace StandardModules::DeviceInfo
