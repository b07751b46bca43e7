#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/DateTime.h"
#include "engine/Task.h"
#include "platform/ConfigValue.h"
#include "platform/RemoteConfigState.h"

namespace platform {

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
// object in a file; a missing, unreadable or oversized file is an
// unreachable server. Fetched and active values are kept in the data folder
// across runs; a damaged state is set aside and the service starts empty.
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
  const ConfigInfo& Info() const { return state_.info; }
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

  std::map<std::string, std::string> defaults_;
  RemoteConfigState state_;
  bool released_ = false;
};

}  // namespace platform
