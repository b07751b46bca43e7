// Remote configuration: defaults, the fetch sequence, reading the values into
// the manager's fields, and A/B experiments.
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "core/ExperimentMapping.h"
#include "core/FrameworkHooks.h"
#include "core/MainThreadDispatcher.h"
#include "core/VersionText.h"
#include "core/VxFirebaseController.h"
#include "core/VxFirebaseDynamicLinks.h"
#include "core/VxGameManager.h"
#include "engine/BoundedDocument.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/DynamicLinks.h"

namespace StandardModule {

using engine::Debug::Log;
using engine::Debug::LogError;
using engine::Debug::LogWarning;

namespace {

using VM = VxGameManager;
using Field = std::variant<std::string VM::*, int VM::*, int64_t VM::*, double VM::*, float VM::*, bool VM::*>;
// Ties one remote key to one manager field. DefaultOf and Read both work from this pair, so a
// key's default and its value always concern the same field.
struct Binding {
  const char* key;
  Field field;
};

// Keys read into a field of the same type, in registration order. The keys
// with special handling follow in the functions below.
const std::vector<Binding>& Bindings() {
  // Built once. A new setting of a supported type needs only its field and a row here; the type of
  // the field decides how it is registered and read.
  static const std::vector<Binding> bindings{
      {"prod_url", &VM::prodUrl},
      {"stage_url", &VM::stageUrl},
      {"stagingVersion", &VM::stagingVersion},
      {"forceUpdateVersion", &VM::forceUpdateVersion},
      {"gameLink", &VM::gameRatingLink},
      {"showAdsLevel", &VM::showAdsLevel},
      {"bannerRefreshRate", &VM::bannerRefreshRate},
      {"levelRewardMean", &VM::levelRewardMean},
      {"timeBetweenInterstitials", &VM::TimeBetweenInterstitials},
      {"timeBetweenRewarded", &VM::timeBetweenRewarded},
      {"minRewardedVidCoins", &VM::minRewardedVidCoins},
      {"showRateDialog", &VM::ShowRateDialog},
      {"hideRewarded", &VM::hideRewarded},
      {"showNoAds", &VM::showNoAds},
      {"showAtt", &VM::showAtt},
      {"cameraTest", &VM::cameraTest},
      {"RatingTestEnabled", &VM::RatingTestEnabled},
      {"QualitySettings", &VM::QualitySettings},
      {"DifficultyTest", &VM::DifficultyTest},
      {"screenSleepTime", &VM::screenSleepTime},
      {"showLunchNotifs", &VM::showLunchNotifs},
      {"showNightNotifs", &VM::showNightNotifs},
      {"showEveningNotifs", &VM::showEveningNotifs},
      {"CheckRatingVersion", &VM::CheckRatingVersion},
      {"OnlineDisabled", &VM::OnlineDisabled},
      {"OnlineRoomSize", &VM::OnlineRoomSize},
      {"OnlineLobbyZoneLocked", &VM::OnlineLobbyZoneLocked},
      {"OnlinePropsEnabled", &VM::OnlinePropsEnabled},
      {"DisabledPlayerStaticInfoIDs", &VM::DisabledPlayerStaticInfoIDs},
      {"shopRareDiscoveryChance", &VM::shopRareDiscoveryChance},
      {"AdditionalTrophiesForWinStreak", &VM::AdditionalTrophiesForWinStreak},
      {"leaderboardBotNames", &VM::leaderboardBotNames},
      {"leaderboardBotMaxTrophyToMimic", &VM::leaderboardBotMaxTrophyToMimic},
      {"leaderboardBotTrophyMultiplier", &VM::leaderboardBotTrophyMultiplier},
      {"leaderboardBotMaxTrophyLoadoutToUse", &VM::leaderboardBotMaxTrophyLoadoutToUse},
      {"UseStorageForSaves", &VM::UseStorageForSaves},
      {"ShowRecommendedDecks", &VM::ShowRecommendedDecks},
      {"UsePinchTapes", &VM::UsePinchTapes},
      {"chestRareDiscoveryChance", &VM::chestRareDiscoveryChance},
      {"LowCurrencyAmount", &VM::LowCurrencyAmount},
      {"OnlyFaceUserCassettes", &VM::OnlyFaceUserCassettes},
      {"DelayAdSdkInit", &VM::DelayAdSdkInit},
      {"FireChurn", &VM::FireChurn},
      {"FirePayer", &VM::FirePayer},
      {"FireChurnPayer", &VM::FireChurnPayer},
      {"churnTest", &VM::churnTest},
      {"MaxAdRefetchDelay", &VM::MaxAdRefetchDelay},
      {"RemotePopup", &VM::RemotePopup},
      {"UseUpgradeRoad", &VM::UseUpgradeRoad},
      {"AlwaysAllowAds", &VM::AlwaysAllowAds},
      {"AllowDailySpin", &VM::AllowDailySpin},
      {"LogEventsToMonitoring", &VM::LogEventsToMonitoring},
      {"EventSendProbabilityJson", &VM::EventSendProbabilityJson},
      {"CloudSaveSourceOfTruth", &VM::CloudSaveSourceOfTruth},
      {"UseVxAds", &VM::UseVxAds},
  };
  return bindings;
}

// Takes the default from the current content of the field, so it must run before remote values are
// read into the manager. Integers widen to int64_t and floats to double, while the other types
// pass through as they are.
platform::DefaultValue DefaultOf(const VM& vm, const Field& field) {
  return std::visit(
      [&vm](auto member) -> platform::DefaultValue {
        using T = std::decay_t<decltype(vm.*member)>;
        if constexpr (std::is_same_v<T, int> || std::is_same_v<T, int64_t>)
          return static_cast<int64_t>(vm.*member);
        else if constexpr (std::is_same_v<T, float>)
          return static_cast<double>(vm.*member);
        else
          return vm.*member;
      },
      field);
}

// The type of the field picks the getter, and the result is cast down for int and float fields.
// The getter runs before the assignment, so if it throws the field keeps its old value.
void Read(VM& vm, const Field& field, const platform::ConfigValue& value) {
  std::visit(
      [&vm, &value](auto member) {
        using T = std::decay_t<decltype(vm.*member)>;
        if constexpr (std::is_same_v<T, std::string>)
          vm.*member = value.StringValue();
        else if constexpr (std::is_same_v<T, bool>)
          vm.*member = value.BooleanValue();
        else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>)
          vm.*member = static_cast<T>(value.DoubleValue());
        else
          vm.*member = static_cast<T>(value.LongValue());
      },
      field);
}

std::string Upper(std::string s) {
  // The characters pass through unsigned char because std::toupper is undefined for negative
  // values, which bytes above 127 are where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  // The length counts both ends: for " ab " the first kept index is 1 and the last is 2, so 2 - 1
  // + 1 = 2 characters are copied. Text of nothing but white space has already returned as empty.
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Keeps letters, digits and - _ . ~ and writes each other byte as a percent sign and two hex
// digits. A space is 32, so the digits are 32 >> 4 = 2 and 32 & 15 = 0, giving %20.
std::string UriEscape(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string FloatText(float f) {
  std::ostringstream out;
  // The classic locale keeps the decimal separator a point, whatever the global locale is: 0.1 is
  // written as 0.1 and not 0,1.
  out.imbue(std::locale::classic());
  out << f;
  return out.str();
}

// A remote JSON value; null (logged) when it is not valid JSON.
nlohmann::json ParseRemoteJson(const std::string& key, const std::string& text) {
  try {
    return engine::ParseJsonDocument(text);
  } catch (const engine::DocumentError& e) {
    LogError("Remote config value " + key + " is not valid JSON and is treated as none (" + e.what() + "): " + text);
    // Becomes a JSON null, which callers test with is_null. A remote text that is literally null
    // is therefore treated as none too, but without a log entry.
    return nullptr;
  }
}

// A member of a remote JSON record, read only when it has the record's type
// for it; a member of another type is logged and the record keeps `fallback`
// (null counts as absent).
template <class T>
T Member(const nlohmann::json& record, const char* name, T fallback, const std::string& where) {
  auto it = record.find(name);
  if (it == record.end() || it->is_null()) return fallback;
  // T must be bool or std::string, since every other type would end up in the string branch.
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return it->template get<bool>();
  } else {
    if (it->is_string()) return it->template get<std::string>();
  }
  LogError("Remote config value " + where + ": " + name + " is not a " +
           (std::is_same_v<T, bool> ? "flag" : "text") + " and is ignored: " + it->dump());
  return fallback;
}

ExperimentMapping ReadExperimentMapping(const nlohmann::json& entry, size_t index) {
  const std::string where = "experimentMapping entry " + std::to_string(index);
  if (!entry.is_object()) {
    LogError("Remote config value " + where + " is not a JSON object and is ignored: " + entry.dump());
    // The empty result has an empty stringname, and that makes ConfigureExperimentVariables skip
    // the entry.
    return {};
  }
  return {Member(entry, "experiment", std::string(), where), Member(entry, "description", std::string(), where),
          Member(entry, "stringname", std::string(), where)};
}

std::optional<RemoteConfigPopup> ReadRemotePopup(const std::string& text) {
  auto doc = ParseRemoteJson("RemotePopup", text);
  if (doc.is_null()) return std::nullopt;
  if (!doc.is_object()) {
    LogError("Remote config value RemotePopup is not a JSON object and is treated as none: " + text);
    return std::nullopt;
  }
  // Absent members take their fallbacks, so the text {} gives an inactive popup with empty texts
  // and not a missing popup.
  return RemoteConfigPopup{Member(doc, "isActive", false, "RemotePopup"), Member(doc, "title", std::string(), "RemotePopup"),
                           Member(doc, "text", std::string(), "RemotePopup")};
}

// "EventSendProbabilityJson": a JSON object of event names to numbers, in the
// order of the text; anything else raises.
std::vector<std::pair<std::string, float>> ParseEventSendProbability(const std::string& text) {
  // The ordered JSON type keeps the entries as written, where the plain one would sort them by
  // name.
  auto doc = engine::ParseJsonDocument<nlohmann::ordered_json>(text);
  if (!doc.is_object()) throw std::invalid_argument("not a JSON object");
  std::vector<std::pair<std::string, float>> entries;
  for (auto& [name, value] : doc.items()) {
    // One bad value rejects the whole text. The entries are returned only at the end, so the
    // caller never sees half a list.
    if (!value.is_number()) throw std::invalid_argument("the value of " + name + " is not a number");
    entries.emplace_back(name, value.get<float>());
  }
  return entries;
}

}  // namespace

platform::DefaultsMap VxGameManager::SetUpFirebaseRemoteConfigDefaultValues() {
  platform::DefaultsMap d;
  for (auto& b : Bindings()) d[b.key] = DefaultOf(*this, b.field);
  // Must follow the loop, which has just stored the plain gameRatingLink under this key. The
  // virtual getter lets a subclass supply the link.
  d["gameLink"] = GetGameRatingLink();
  // An enum is not among the Field types, so this setting is registered here and read back by a
  // cast in SetConfigVariables.
  d["adNetwork"] = static_cast<int64_t>(adNetwork);
  d["defaultRight"] = int64_t{1};
  d["experimentMapping"] = std::string();
  d["AdditionalExcludedDevices"] = std::string();
  d["RemoteConfigSanityCheck"] = int64_t{99};
  SendANRPreloadStateEvent("SetUpFBRCDefaultValues");
  return d;
}

// Copies the service's values into the manager. The defaults must have been registered before,
// which FetchFirebaseConfig does first.
void VxGameManager::SetConfigVariables() {
  auto& rc = VxFirebaseController::RemoteConfig();
  // One bad remote value costs only its own setting.
  auto readSafely = [](const std::string& key, const std::function<void()>& read) {
    try {
      read();
    } catch (const std::exception& e) {
      LogError("Remote config value " + key + " could not be read, keeping its default: " + e.what());
    }
  };
  for (auto& b : Bindings()) readSafely(b.key, [&] { Read(*this, b.field, rc.GetValue(b.key)); });
  readSafely("adNetwork", [&] { adNetwork = static_cast<AdNetworkType>(rc.GetValue("adNetwork").LongValue()); });
  // Has to come after the loop, which fills the RemotePopup text. An empty text leaves remotePopup
  // as it is.
  if (!RemotePopup.empty()) remotePopup = ReadRemotePopup(RemotePopup);
  std::string extra = rc.GetValue("AdditionalExcludedDevices").StringValue();
  if (deviceExclusionSettings && !extra.empty()) {
    auto& list = deviceExclusionSettings->exclusionList;
    std::stringstream pieces(extra);
    for (std::string piece; std::getline(pieces, piece, ',');) {
      // Names are trimmed and lower-cased before the comparison, so "Foo, foo ,Bar" adds foo and
      // bar once each. An entry already on the list in lower case is not added again.
      std::string name = Lower(Trim(piece));
      if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    }
  }
  readSafely("RemoteConfigSanityCheck", [&] { SanityCheck = rc.GetValue("RemoteConfigSanityCheck").LongValue(); });
}

// Links experiments to letters and reads their values. With an entry whose experiment is b and
// stringname is shopTest, and a served value of 2, experimentKeys gets SHOPTEST = B,
// experimentValues gets B = 2, and rConfigInfo starts with _A_0_B_2_C_0.
void VxGameManager::ConfigureExperimentVariables() {
  SendANRPreloadStateEvent("configExperimentV");
  auto& rc = VxFirebaseController::RemoteConfig();
  std::string mappingText = rc.GetValue("experimentMapping").StringValue();
  nlohmann::json mapping;
  // With an empty text the mapping stays a JSON null, so both checks below pass over it without
  // logging an error.
  if (!mappingText.empty()) mapping = ParseRemoteJson("experimentMapping", mappingText);
  if (!mapping.is_null() && !mapping.is_array()) {
    LogError("Remote config value experimentMapping is not a JSON array and is treated as none");
    mapping = nullptr;
  }
  if (mapping.is_array()) {
    for (size_t i = 0; i < mapping.size(); ++i) {
      ExperimentMapping m = ReadExperimentMapping(mapping[i], i);
      if (m.stringname.empty()) continue;
      try {
        std::string key = Upper(m.stringname), letter = Upper(m.experiment);
        // Stored before the value is read. If that read throws, the key is still known, and
        // GetExperimentValue returns the letter's earlier value, or 0 for a new letter.
        experimentKeys[key] = letter;
        int value = static_cast<int>(rc.GetValue(m.stringname).LongValue());
        // This test must come before the assignment on the next line, which creates the entry and
        // would make every letter look known.
        if (!experimentValues.count(letter)) experimentValueOrder.push_back(letter);
        experimentValues[letter] = value;
        Log("Set experimentKeys " + key + " to " + letter + " and experimentValues " + letter + " to " +
            std::to_string(value));
      } catch (const std::exception& e) {
        LogWarning("Active experiment " + m.experiment + " has no value set for remote config key " + m.stringname +
                   "! " + e.what() + " " + engine::Log::StackTrace());
      }
    }
    // Caches the values on the main thread for a later offline run. The callback captures nothing
    // and reads the static maps when it runs, so it saves what they hold at that moment.
    standardmodules::Utils::MainThreadDispatcher::Enqueue([] {
      for (auto& [key, letter] : experimentKeys) {
        int value = experimentValues.count(letter) ? experimentValues[letter] : 0;
        engine::PlayerPrefs::SetInt("experiment-" + key + "-lastValue", value);
        Log("Cached experiment " + key + " with value " + std::to_string(value));
      }
    });
  }
  std::string info;
  for (auto& letter : experimentValueOrder) info += "_" + letter + "_" + std::to_string(experimentValues[letter]);
  rConfigInfo = UriEscape(info);
  SendANRPreloadStateEvent("configExperimentVDone");
}

// Looks up key, then letter, then value, ignoring the case of the name. Offline it returns the
// value cached by an earlier online run, or 0 if there is none. An unknown name is logged and also
// gives 0.
int VxGameManager::GetExperimentValue(const std::string& experimentName, int /*defaultDevelopmentValue*/) {
  std::string key = Upper(experimentName);
  if (IsOfflineMode) return engine::PlayerPrefs::GetInt("experiment-" + key + "-lastValue", 0);
  auto it = experimentKeys.find(key);
  if (it == experimentKeys.end()) {
    std::string available;
    for (auto& [k, letter] : experimentKeys) available += (available.empty() ? "" : ", ") + k;
    LogError("No experimentKey found for " + experimentName + ". Available keys: " + available);
    return 0;
  }
  auto value = experimentValues.find(Upper(it->second));
  return value == experimentValues.end() ? 0 : value->second;
}

VxGameManager::VxAdsAB VxGameManager::GetVxAdsABC() {
  if (!UseVxAds) return VxAdsAB::DontUseVxAtAll;
  return static_cast<VxAdsAB>(GetExperimentValue("useVxAdsAB", overrideVxAdsAB));
}

// Applies remote configuration once: as long as the flag is set, later calls return at once.
// Settings therefore do not change under a running game when a second activation completes.
void VxGameManager::CheckAndSetConfigVariables() {
  if (isRemoteCofigVariablesSet || IsOfflineMode) return;
  isRemoteCofigVariablesSet = true;
  // The order matters: the fields come first, then the experiments, and the subclass and the hook
  // are told only when both are ready.
  SetConfigVariables();
  ConfigureExperimentVariables();
  OnExperimentsLoaded();
  if (Hooks().updateRateParms) Hooks().updateRateParms();
  try {
    auto parsed = ParseEventSendProbability(EventSendProbabilityJson);
    // Assigned after the parse has succeeded. If it throws, the previous probabilities stay in use
    // and the alerts hook, where set, gets the text and the error.
    EventSendProbability = std::map<std::string, float>(parsed.begin(), parsed.end());
    std::string entries;
    for (auto& [k, v] : parsed) entries += (entries.empty() ? "" : ",") + k + "=" + FloatText(v);
    Log("EventSendProbability Dict: " + entries);
  } catch (const std::exception& e) {
    if (Hooks().yeetMessageToAlertsChannel)
      Hooks().yeetMessageToAlertsChannel("Error parsing EventSendProbabilityJson " + EventSendProbabilityJson + ": " +
                                         e.what());
  }
}

// Records the failure and lets start-up continue. The stage moves only from RemoteConfig, so a
// failure that arrives late cannot pull start-up back to TimeServer.
void VxGameManager::SetRemoteConfigFailed() {
  remoteConfigInitialized = RemoteConfigStatus::Failed;
  if (_currentStage == LoadingStage::RemoteConfig) setLoadingStage(LoadingStage::TimeServer);
}

// Covers errors thrown while a task is being started. By the time null is returned the failure has
// been recorded, so callers need only test the pointer.
template <class T>
std::shared_ptr<T> VxGameManager::trySafeStartFirebaseTask(const std::string& taskName,
                                                           const std::function<std::shared_ptr<T>()>& getTask) {
  try {
    return getTask();
  } catch (const std::exception& e) {
    LogError("Some issue occurred with " + taskName + ": " + e.what() +
             ", setting status to Failed. Full stack trace follows:");
    engine::Debug::LogException(e);
    SetRemoteConfigFailed();
    return nullptr;
  }
}

// Expects a task that has completed and is not null. Cancelled and faulted tasks both fall through
// to SetRemoteConfigFailed at the end.
bool VxGameManager::verifyFirebaseTaskResult(const std::shared_ptr<engine::Task>& task, const std::string& taskName) {
  if (task->IsCanceled()) {
    LogError(taskName + " task was canceled. Setting status to Failed.");
  } else if (task->IsFaulted()) {
    LogError(taskName + " task encountered some error. Setting status to Failed. Full stack trace follows:");
    try {
      // The error is held as an exception pointer, so it has to be thrown again to get at its
      // message.
      std::rethrow_exception(task->Exception());
    } catch (const std::exception& e) {
      LogWarning(e.what());
    }
  } else {
    Log(taskName + " completed successfully!");
    return true;
  }
  SetRemoteConfigFailed();
  return false;
}

// Judges the fetch by the service's own record and not by the task, because a task can complete
// without an error while the fetch was refused or failed.
int VxGameManager::FetchConfigComplete(const std::shared_ptr<engine::Task>& /*fetchTask*/) {
  const platform::ConfigInfo& info = VxFirebaseController::RemoteConfig().Info();
  switch (info.lastFetchStatus) {
    case platform::LastFetchStatus::Pending:
      remoteConfigInitialized = RemoteConfigStatus::Pending;
      Log("Latest Fetch call still pending.");
      break;
    case platform::LastFetchStatus::Failure:
      remoteConfigInitialized = RemoteConfigStatus::Failed;
      // Even after a failed fetch the fields and experiments are read, so the game runs on
      // whatever values the service holds, the defaults among them.
      CheckAndSetConfigVariables();
      if (info.lastFetchFailureReason == platform::FetchFailureReason::Throttled)
        LogError("Remote config fetch throttled until " + info.throttledEndTime.ToString());
      else if (info.lastFetchFailureReason == platform::FetchFailureReason::Error)
        LogError("Remote Config fetch failed for unknown reason");
      else
        LogError("Remote config fetch failed with unknown error code");
      break;
    case platform::LastFetchStatus::Success:
      Log("Remote config data fetched and ready to activate (last fetch time " + info.fetchTime.ToString() + ").");
      // Remembers across runs that fetched values are waiting. If the app ends before they are
      // activated, the next FetchFirebaseConfig activates them first. The activation later in this
      // run leaves the mark set, so the next run takes that path too.
      engine::PlayerPrefs::SetInt("configFetchedAndWaiting", 1);
      break;
    default:
      LogError("Unknown fetch status: " + std::to_string(static_cast<int>(info.lastFetchStatus)));
      remoteConfigInitialized = RemoteConfigStatus::Failed;
  }
  SendANRPreloadStateEvent("FBRCFetchAsyncDone");
  return static_cast<int>(info.lastFetchStatus);
}

void VxGameManager::ActivateConfigComplete(const std::shared_ptr<engine::TaskOf<bool>>& activateTask) {
  Log("Activating config...");
  if (auto error = activateTask->Exception()) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      LogError(std::string(e.what()) + "\n\n" + engine::Log::StackTrace());
    }
    remoteConfigInitialized = RemoteConfigStatus::Failed;
    return;
  }
  // A false result means that nothing new was activated. It is not an error, and the values are
  // still read below.
  if (!activateTask->Result()) LogWarning("Remote Config was already activated");
  // The fields are filled before the status turns to Success, so code waiting on the status, such
  // as CheckForKochavaEarlyStart, finds DelayAdSdkInit already read.
  CheckAndSetConfigVariables();
  remoteConfigInitialized = RemoteConfigStatus::Success;
}

// Can run twice in one fetch sequence, after the early activation and after the final one. The
// second time the stage has normally moved on, so only the version and ping steps take effect.
void VxGameManager::RemoteConfigSuccess(bool flagVersionRan) {
  if (_currentStage == LoadingStage::RemoteConfig) {
    setLoadingStage(LoadingStage::TimeServer);
    remoteConfigInitialized = RemoteConfigStatus::Success;
  }
  if (flagVersionRan) {
    // A version text that cannot be parsed leaves the stored VersionRan unchanged.
    if (auto version = ParseVersionNumber(CurrentVersion))
      engine::PlayerPrefs::SetFloat("VersionRan", static_cast<float>(*version));
  }
  // Reads a remote setting, so it relies on ActivateConfigComplete having filled the fields first.
  if (!CloudSaveSourceOfTruth && allowOfflineMode) StopConnectionPings();
}

// Registers the defaults, activates values left from an earlier fetch, then fetches and activates
// new ones. With earlier values at hand, start-up can go on before the network answers. Each task
// is started by trySafeStartFirebaseTask, awaited, and checked by verifyFirebaseTaskResult.
engine::Coroutine VxGameManager::FetchFirebaseConfig() {
  bool waiting = engine::PlayerPrefs::GetInt("configFetchedAndWaiting", 0) == 1;
  try {
    // Deep links are optional: an error in setting them up is caught here, so it cannot stop the
    // configuration fetch.
    if (!DynamicLinksHandler) {
      LogWarning("Dynamic deep links not set up for this project.");
    } else {
      // The component leaves the service when it is destroyed, so the pointer
      // outlives every delivery that reaches it.
      auto* links = DynamicLinksHandler.get();
      platform::DynamicLinks::Subscribe(
          [links](const void* sender, const platform::ReceivedDynamicLinkEventArgs& e) {
            links->OnDynamicLinkReceived(sender, e);
          },
          links);
      Log("Set up dynamic link callback");
    }
  } catch (const std::exception& e) {
    LogError("Dynamic link not supported on this platform");
    engine::Debug::LogException(e);
  }
  // Built only once. On a repeated fetch the fields may already hold remote values, and building
  // the map again would register those as the defaults.
  if (!defaults) defaults = SetUpFirebaseRemoteConfigDefaultValues();
  auto& rc = VxFirebaseController::RemoteConfig();
  // The returned condition holds its own shared pointer to the task, which keeps the task alive
  // for as long as the wait lasts.
  auto untilDone = [](std::shared_ptr<engine::Task> task) {
    return engine::WaitUntil([task] { return task->IsCompleted(); });
  };

  SendANRPreloadStateEvent("FBRCSetDefaultsAsync");
  auto setDefaults = trySafeStartFirebaseTask<engine::TaskOf<void>>(
      "SetDefaultsAsync", [&] { return rc.SetDefaultsAsync(*defaults); });
  if (!setDefaults) co_return;
  co_await untilDone(setDefaults);
  if (!verifyFirebaseTaskResult(setDefaults, "SetDefaultsAsync")) co_return;

  if (waiting) {
    // Cleared before the activation begins, so an activation that fails or never finishes is not
    // tried again from this mark on the next start.
    engine::PlayerPrefs::SetInt("configFetchedAndWaiting", 0);
    auto activate =
        trySafeStartFirebaseTask<engine::TaskOf<bool>>("ActivateAsync", [&] { return rc.ActivateAsync(); });
    // If the activation could not even be started, only this block is skipped and the fetch below
    // still runs. An activation that ran and failed ends the sequence.
    if (activate) {
      co_await untilDone(activate);
      if (!verifyFirebaseTaskResult(activate, "ActivateAsync")) co_return;
      ActivateConfigComplete(activate);
      // From here on, the values applied now stay in the fields for this run. What is fetched
      // below is activated in the service but not copied into the manager.
      canActivateFetchedConfig = false;
      RemoteConfigSuccess(true);
    }
  }

  SendANRPreloadStateEvent("FBRCFetchAsync");
  // The zero time span is the accepted age of cached values, so the service is asked for fresh
  // ones instead of reusing an earlier fetch.
  auto fetch = trySafeStartFirebaseTask<engine::TaskOf<void>>(
      "FetchAsync", [&] { return rc.FetchAsync(engine::TimeSpan::FromTicks(0)); });
  if (!fetch) co_return;
  co_await untilDone(fetch);
  if (!verifyFirebaseTaskResult(fetch, "FetchAsync")) co_return;
  // Any status but Success ends the sequence as Failed. This includes Pending, so the Pending
  // status that FetchConfigComplete has just set is overwritten here.
  if (FetchConfigComplete(fetch) != static_cast<int>(platform::LastFetchStatus::Success)) {
    remoteConfigInitialized = RemoteConfigStatus::Failed;
    LogError("Failed fetching remote config.");
    co_return;
  }

  auto activate = trySafeStartFirebaseTask<engine::TaskOf<bool>>("ActivateAsync", [&] { return rc.ActivateAsync(); });
  if (!activate) co_return;
  co_await untilDone(activate);
  if (verifyFirebaseTaskResult(activate, "ActivateAsync")) {
    // Skipped when earlier values were applied above. RemoteConfigSuccess still runs in either
    // case.
    if (canActivateFetchedConfig) ActivateConfigComplete(activate);
    RemoteConfigSuccess(true);
  }
}

}  // namespace StandardModule
