/*
 * Plays a remote configuration service: a fetch reads values from a server file, an activation
 * makes them current, and lookups fall back to the defaults. Fetched and active values carry
 * stamps, and a higher fetched stamp means there is something to activate. Each call returns a
 * task at once and ends it later through ServicePump, in the way the script asks for. Fetches and
 * activations that change the state store it, and a new instance loads it again. Defaults live in
 * memory only and must be set again for each instance.
 */
#include "platform/RemoteConfigService.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/BoundedDocument.h"
#include "engine/Log.h"
#include "platform/ServicePump.h"

namespace platform {
namespace {

using nlohmann::json;

// Held by shared_ptr because weak_from_this, used by the delayed callbacks, needs shared
// ownership.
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

std::string AsText(const DefaultValue& v) {
  struct Visitor {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    // The JSON writer gives the short form: 0.5 becomes "0.5", where std::to_string would give
    // "0.500000".
    std::string operator()(double d) const { return json(d).dump(); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(Visitor{}, v);
}

constexpr const char* kNoSuchFile = "no such file";

// The server's values, or nothing with `problem` saying why the file cannot
// serve. The file is not ours: a bad one only fails the fetch and stays as
// it is.
std::optional<std::map<std::string, std::string>> ReadServerFile(const std::string& path, std::string& problem) {
  try {
    if (auto text = engine::ReadDocumentFile(path, kMaxServerFileBytes)) return ParseServerValues(*text);
    problem = kNoSuchFile;
  } catch (const engine::DocumentError& e) {
    problem = e.what();
  }
  return std::nullopt;
}

// The server's values, or nothing when the server cannot be reached.
std::optional<std::map<std::string, std::string>> ReadServer(const std::string& path) {
  std::string problem;
  auto values = ReadServerFile(path, problem);
  // A missing file is a server out of reach; a broken one is worth a word.
  if (!values && problem != kNoSuchFile)
    engine::Debug::LogWarning("Remote config server file " + path + ": " + problem);
  return values;
}

}  // namespace

// Creates the instance on first use. The reference does not keep it alive, so do not hold it
// across ResetDefaultInstance.
RemoteConfigService& RemoteConfigService::DefaultInstance() {
  if (!Slot()) ResetDefaultInstance();
  return *Slot();
}

// Callbacks still waiting on the old instance find it gone and cancel their tasks. The server path
// and network switch are kept outside the instance and survive. The private constructor rules out
// make_shared.
void RemoteConfigService::ResetDefaultInstance() { Slot() = std::shared_ptr<RemoteConfigService>(new RemoteConfigService()); }

void RemoteConfigService::SetServerFile(std::string path) { ServerPath() = std::move(path); }

void RemoteConfigService::SetNetworkAvailable(bool available) { NetworkAvailable() = available; }

std::string RemoteConfigService::ServerFileProblem(const std::string& path) {
  std::string problem;
  // Only the problem text is of use here; it stays empty when the file could be read and parsed.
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
  try {
    // ParseState throws before the assignment, so a damaged file leaves state_ at its defaults,
    // and so does a missing one.
    if (auto text = engine::ReadDocumentFile(StateFile(), kMaxStateFileBytes)) state_ = ParseState(*text);
  } catch (const engine::DocumentError& e) {
    // Read again, it would fail again at every start: set aside, and the
    // next save writes a new one.
    std::string aside = engine::KeepAside(StateFile());
    engine::Debug::LogWarning("Remote config state was damaged (" + std::string(e.what()) + ") and is " +
                              (aside.empty() ? "replaced at the next save" : "kept aside as " + aside));
  }
}

void RemoteConfigService::SaveState() const {
  std::string text = StateText(state_);
  // A larger file would be refused by the size limit in LoadState. The values stay usable in
  // memory, and the file on disk is left as it was.
  if (text.size() > kMaxStateFileBytes) {
    engine::Debug::LogError("Remote config state not stored: larger than the state file may be");
    return;
  }
  std::string error;
  if (!engine::WriteFileAtomically(StateFile(), text, &error))
    engine::Debug::LogError("Could not store remote config state: " + error);
}

template <class T>
std::shared_ptr<engine::TaskOf<T>> RemoteConfigService::Begin(ScriptedOutcome outcome, const std::string& name) {
  // Thrown to the caller directly, without a task. Callers run this first, so a failed start has
  // changed nothing.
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
  // Merged at once, before the task ends and even if it is scripted to end badly. Keys not named
  // keep their earlier default.
  for (auto& [k, v] : defaults) defaults_[k] = AsText(v);
  ScriptedOutcome outcome = script.setDefaults;
  ServicePump::After(script.latencySeconds, [task, outcome] {
    if (!EndedBadly(*task, outcome, "SetDefaultsAsync")) task->SetResult();
  });
  return task;
}

// The outcome and the cache decision are fixed at the call; later changes to the script's fetch
// outcome do not affect a fetch under way.
std::shared_ptr<engine::TaskOf<void>> RemoteConfigService::FetchAsync(engine::TimeSpan cacheExpiration) {
  auto task = Begin<void>(script.fetch, "FetchAsync");
  ScriptedOutcome outcome = script.fetch;
  // Cached means an earlier fetch succeeded and is younger than the limit: fetched one hour ago
  // with a limit of twelve, the task just succeeds, whatever the script says, and the state is
  // untouched. A limit of zero forces a fetch.
  bool cached = state_.fetchedStamp > 0 && cacheExpiration.ticks > 0 &&
                engine::DateTime::UtcNow() - state_.info.fetchTime < cacheExpiration;
  // A weak reference, so a waiting fetch does not keep a replaced service alive.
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

// Records how the fetch went, then ends the task. An unreachable server still ends it normally, so
// callers must look at Info() to learn of the failure.
void RemoteConfigService::FinishFetch(const std::shared_ptr<engine::TaskOf<void>>& task, ScriptedOutcome outcome) {
  auto now = engine::DateTime::UtcNow();
  std::optional<std::map<std::string, std::string>> values;
  if (outcome == ScriptedOutcome::Success && NetworkAvailable()) values = ReadServer(ServerFile());
  ConfigInfo& info = state_.info;
  if (values) {
    state_.fetched = std::move(*values);
    // One above both stamps, so new values count as newer than the active ones: 3 and 3 give 4. It
    // grows even if the server's values are the same as before.
    state_.fetchedStamp = std::max(state_.fetchedStamp, state_.activeStamp) + 1;
    info.lastFetchStatus = LastFetchStatus::Success;
    // Set only on success, so the cache age counts from the last good fetch.
    info.fetchTime = now;
  } else if (outcome == ScriptedOutcome::Pending) {
    info.lastFetchStatus = LastFetchStatus::Pending;
  } else if (outcome == ScriptedOutcome::Throttled) {
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Throttled;
    info.throttledEndTime = now.AddSeconds(script.throttleSeconds);
  } else {
    // Reached by Failure, Cancelled and Faulted, and by Success when there is no network or no
    // usable server file.
    info.lastFetchStatus = LastFetchStatus::Failure;
    info.lastFetchFailureReason = FetchFailureReason::Error;
  }
  // Saved before the task ends, so whatever continues from the task already sees the new state.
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
    // Stamps are compared when the callback runs, so a fetch that finishes during the delay is
    // activated too.
    task->SetResult(service->ActivateFetched());
  });
  return task;
}

bool RemoteConfigService::ActivateFetched() {
  if (state_.fetchedStamp <= state_.activeStamp) return false;
  // Replaces the whole set: a key the server no longer sends falls back to its default. It is a
  // copy because the fetched values are stored as well.
  state_.active = state_.fetched;
  state_.activeStamp = state_.fetchedStamp;
  SaveState();
  return true;
}

// Fetched values are not looked at until activated. A key found in neither map gives a
// default-constructed ConfigValue.
ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  if (auto it = state_.active.find(key); it != state_.active.end()) return {it->second, ValueSource::RemoteValue};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
  return {};
}

}  // namespace platform
