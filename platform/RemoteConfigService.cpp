#include "platform/RemoteConfigService.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/ServicePump.h"

namespace platform {
namespace {

using nlohmann::json;

std::shared_ptr<RemoteConfigService>& Slot() {
  static std::shared_ptr<RemoteConfigService> slot;
  return slot;
}

std::string& ServerPath() {
  static std::string path;
  return path;
}

bool& NetworkAvailable() {
  static bool available = true;
  return available;
}

std::string AsText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_null()) return "";
  return v.dump();
}

std::string AsText(const DefaultValue& v) {
  struct Visitor {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return json(d).dump(); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, v);
}

constexpr const char* kNoSuchFile = "no such file";

// The server file's object, or null with `problem` saying why it cannot serve.
json ReadServerFile(const std::string& path, std::string& problem) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    problem = kNoSuchFile;
    return nullptr;
  }
  std::ifstream in(path);
  std::stringstream text;
  if (!(in && text << in.rdbuf())) {
    problem = "the file cannot be read";
    return nullptr;
  }
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problem = "not a JSON object";
    return nullptr;
  }
  return doc;
}

// The server's values, or nothing when the server cannot be reached.
std::optional<std::map<std::string, std::string>> ReadServer(const std::string& path) {
  std::string problem;
  json doc = ReadServerFile(path, problem);
  if (doc.is_null()) {
    // A missing file is a server out of reach; a broken one is worth a word.
    if (problem != kNoSuchFile) engine::Debug::LogWarning("Remote config server file " + path + ": " + problem);
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (auto& [k, v] : doc.items()) values[k] = AsText(v);
  return values;
}

std::map<std::string, std::string> TextMap(const json& j) {
  std::map<std::string, std::string> m;
  if (j.is_object())
    for (auto& [k, v] : j.items()) m[k] = AsText(v);
  return m;
}

}  // namespace

RemoteConfigService& RemoteConfigService::DefaultInstance() {
  if (!Slot()) ResetDefaultInstance();
  return *Slot();
}

void RemoteConfigService::ResetDefaultInstance() { Slot() = std::shared_ptr<RemoteConfigService>(new RemoteConfigService()); }

void RemoteConfigService::SetServerFile(std::string path) { ServerPath() = std::move(path); }

void RemoteConfigService::SetNetworkAvailable(bool available) { NetworkAvailable() = available; }

std::string RemoteConfigService::ServerFileProblem(const std::string& path) {
  std::string problem;
  ReadServerFile(path, problem);
  return problem;
}

std::string RemoteConfigService::ServerFile() {
  return ServerPath().empty() ? engine::Application::assetsPath() + "/remote_config.json" : ServerPath();
}

std::string RemoteConfigService::StateFile() {
  return engine::Application::persistentDataPath() + "/remote_config_state.json";
}

RemoteConfigService::RemoteConfigService() { LoadState(); }

void RemoteConfigService::LoadState() {
  std::ifstream in(StateFile());
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    in.close();
    engine::Debug::LogWarning("Remote config state was damaged and is kept aside as " +
                              engine::KeepAside(StateFile()));
    return;
  }
  fetched_ = TextMap(doc.value("fetched", json::object()));
  active_ = TextMap(doc.value("active", json::object()));
  fetchedStamp_ = doc.value("fetchedStamp", int64_t{0});
  activeStamp_ = doc.value("activeStamp", int64_t{0});
  info_.lastFetchStatus = static_cast<LastFetchStatus>(doc.value("lastFetchStatus", 0));
  info_.lastFetchFailureReason = static_cast<FetchFailureReason>(doc.value("lastFetchFailureReason", 0));
  info_.fetchTime = engine::DateTime(doc.value("fetchTime", int64_t{0}), engine::DateTimeKind::Utc);
  info_.throttledEndTime = engine::DateTime(doc.value("throttledEndTime", int64_t{0}), engine::DateTimeKind::Utc);
}

void RemoteConfigService::SaveState() const {
  json doc = {{"fetched", fetched_},
              {"active", active_},
              {"fetchedStamp", fetchedStamp_},
              {"activeStamp", activeStamp_},
              {"lastFetchStatus", static_cast<int>(info_.lastFetchStatus)},
              {"lastFetchFailureReason", static_cast<int>(info_.lastFetchFailureReason)},
              {"fetchTime", info_.fetchTime.ticks},
              {"throttledEndTime", info_.throttledEndTime.ticks}};
  std::error_code ec;
  std::filesystem::create_directories(engine::Application::persistentDataPath(), ec);
  std::string error;
  if (!engine::WriteFileAtomically(StateFile(), doc.dump(), &error))
    engine::Debug::LogError("Could not store remote config state: " + error);
}

template <class T>
std::shared_ptr<engine::TaskOf<T>> RemoteConfigService::Begin(ScriptedOutcome outcome, const std::string& name) {
  if (outcome == ScriptedOutcome::ThrowAtStart) throw std::runtime_error(name + " could not be started");
  return std::make_shared<engine::TaskOf<T>>();
}

namespace {
// Ends a task as cancelled or faulted when so scripted; true when it did.
bool EndedBadly(engine::Task& task, ScriptedOutcome outcome, const std::string& name) {
  if (outcome == ScriptedOutcome::Cancelled) {
    task.SetCanceled();
    return true;
  }
  if (outcome == ScriptedOutcome::Faulted) {
    task.SetFaulted(std::make_exception_ptr(std::runtime_error(name + " failed inside the service")));
    return true;
  }
  return false;
}
}  // namespace

std::shared_ptr<engine::TaskOf<void>> RemoteConfigService::SetDefaultsAsync(const DefaultsMap& defaults) {
  auto task = Begin<void>(script.setDefaults, "SetDefaultsAsync");
  for (auto& [k, v] : defaults) defaults_[k] = AsText(v);
  ScriptedOutcome outcome = script.setDefaults;
  ServicePump::After(script.latencySeconds, [task, outcome] {
    if (!EndedBadly(*task, outcome, "SetDefaultsAsync")) task->SetResult();
  });
  return task;
}

std::shared_ptr<engine::TaskOf<void>> RemoteConfigService::FetchAsync(engine::TimeSpan cacheExpiration) {
  auto task = Begin<void>(script.fetch, "FetchAsync");
  ScriptedOutcome outcome = script.fetch;
  bool cached = fetchedStamp_ > 0 && cacheExpiration.ticks > 0 &&
                engine::DateTime::UtcNow() - info_.fetchTime < cacheExpiration;
  ServicePump::After(script.fetchLatencySeconds, [self = weak_from_this(), task, outcome, cached] {
    auto service = self.lock();
    if (!service) return task->SetCanceled();
    if (cached)
      task->SetResult();
    else
      service->FinishFetch(task, outcome);
  });
  return task;
}

void RemoteConfigService::FinishFetch(const std::shared_ptr<engine::TaskOf<void>>& task, ScriptedOutcome outcome) {
  auto now = engine::DateTime::UtcNow();
  std::optional<std::map<std::string, std::string>> values;
  if (outcome == ScriptedOutcome::Success && NetworkAvailable()) values = ReadServer(ServerFile());
  if (values) {
    fetched_ = std::move(*values);
    fetchedStamp_ = std::max(fetchedStamp_, activeStamp_) + 1;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.fetchTime = now;
  } else if (outcome == ScriptedOutcome::Pending) {
    info_.lastFetchStatus = LastFetchStatus::Pending;
  } else if (outcome == ScriptedOutcome::Throttled) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
    info_.throttledEndTime = now.AddSeconds(script.throttleSeconds);
  } else {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
  }
  SaveState();
  if (!EndedBadly(*task, outcome, "FetchAsync")) task->SetResult();
}

std::shared_ptr<engine::TaskOf<bool>> RemoteConfigService::ActivateAsync() {
  auto task = Begin<bool>(script.activate, "ActivateAsync");
  ScriptedOutcome outcome = script.activate;
  ServicePump::After(script.latencySeconds, [self = weak_from_this(), task, outcome] {
    auto service = self.lock();
    if (!service) return task->SetCanceled();
    if (EndedBadly(*task, outcome, "ActivateAsync")) return;
    task->SetResult(service->ActivateFetched());
  });
  return task;
}

bool RemoteConfigService::ActivateFetched() {
  if (fetchedStamp_ <= activeStamp_) return false;
  active_ = fetched_;
  activeStamp_ = fetchedStamp_;
  SaveState();
  return true;
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
  return {};
}

}  // namespace platform
