#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/DateTime.h"
#include "engine/Task.h"
#include "platform/ConfigValue.h"

namespace platform {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  engine::DateTime throttledEndTime;
  engine::DateTime fetchTime;
};

using DefaultValue = std::variant<bool, int64_t, double, std::string>;
using DefaultsMap = std::map<std::string, DefaultValue>;

// How the next service calls end; the stand-in's "network".
enum class ScriptedOutcome { Success, Failure, Throttled, Pending, Cancelled, Faulted, ThrowAtStart };

struct RemoteConfigScript {
  ScriptedOutcome fetch = ScriptedOutcome::Success;  // Failure/Throttled/Pending end the task well
  ScriptedOutcome activate = ScriptedOutcome::Success;     // only Cancelled/Faulted/ThrowAtStart apply
  ScriptedOutcome setDefaults = ScriptedOutcome::Success;  // likewise
  double fetchLatencySeconds = 0.05;
  double latencySeconds = 0;  // of set-defaults and activate
  double throttleSeconds = 3600;
};

// Stand-in for the remote-configuration service. The "server" is a JSON
// object in a file; a missing or unreadable file is an unreachable server.
// Fetched and active values are kept in the data folder across runs.
class RemoteConfigService : public std::enable_shared_from_this<RemoteConfigService> {
 public:
  static RemoteConfigService& DefaultInstance();
  // A fresh default instance that reads its stored state again.
  static void ResetDefaultInstance();
  // The server file; assets/remote_config.json unless set.
  static void SetServerFile(std::string path);
  static std::string ServerFile();
  // Why a server file cannot serve ("no such file", ...), or "" when it can.
  static std::string ServerFileProblem(const std::string& path);
  // Without a network no fetch reaches the server.
  static void SetNetworkAvailable(bool available);
  static std::string StateFile();

  std::shared_ptr<engine::TaskOf<void>> SetDefaultsAsync(const DefaultsMap& defaults);
  std::shared_ptr<engine::TaskOf<void>> FetchAsync(engine::TimeSpan cacheExpiration);
  // True when fetched values newer than the active ones were activated.
  std::shared_ptr<engine::TaskOf<bool>> ActivateAsync();
  const ConfigInfo& Info() const { return info_; }
  ConfigValue GetValue(const std::string& key) const;
  void ReleaseApp() { released_ = true; }
  bool Released() const { return released_; }

  RemoteConfigScript script;

 private:
  RemoteConfigService();
  void LoadState();
  void SaveState() const;
  bool ActivateFetched();
  void FinishFetch(const std::shared_ptr<engine::TaskOf<void>>& task, ScriptedOutcome outcome);
  template <class T>
  std::shared_ptr<engine::TaskOf<T>> Begin(ScriptedOutcome outcome, const std::string& name);

  std::map<std::string, std::string> defaults_, fetched_, active_;
  int64_t fetchedStamp_ = 0, activeStamp_ = 0;
  ConfigInfo info_;
  bool released_ = false;
};

}  // namespace platform
