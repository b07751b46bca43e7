/*
 * Sends one game event to several services and renders the record in the form each of them takes.
 * The one-argument send methods check rconfig3 and lead into the two-argument SendEvent, which
 * fixes the order of the steps. That order matters because the record changes on the way: the JSON
 * payload is built before ad_unit_id gets its suffix, the parameters and the dictionary after it.
 * The analytics step may finish later, in a device id callback, and the monitoring step depends on
 * a random draw.
 */
#include "data/analytics/PlayerStat.h"

#include "core/FrameRateController.h"
#include "core/VxGameManager.h"
#include "core/utils/NumberText.h"
#include "data/AndroidANRInfo.h"
#include "data/analytics/FirebaseEventName.h"
#include "data/networking/VxNetworkUtils.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "platform/AttributionSdk.h"
#include "platform/EngineAnalytics.h"
#include "platform/JsonWriter.h"

namespace StandardModule {
namespace {

using platform::AnalyticsService;
using standardmodules::Utils::AsShortestDouble;
using standardmodules::Utils::ShortestText;

// The result refers either to the caller's text or to a static empty string, so it stays valid
// only as long as the text passed in.
const std::string& OrEmpty(const PlayerStat::Text& text) {
  static const std::string empty;
  return text ? *text : empty;
}

}  // namespace

// ad_type starts out as the frame rate with two decimals, and an event that sets no ad type of its
// own reports that. Without a manager rconfig3 stays unset and is left to SanityCheckValues.
PlayerStat::PlayerStat(bool useDefaultValues) {
  if (!useDefaultValues) return;
  language = engine::SystemLanguageName(engine::Application::systemLanguage());
  app_version = engine::Application::version();
  if (VxGameManager* manager = VxGameManager::Existing()) rconfig3 = manager->rConfigInfo;
  ad_type = standardmodules::Utils::FixedText(StandardModules::Scripts::FrameRateController::CurrentFrameRate(), 2);
}

// The two-argument overload repeats the check because it can also be called directly; once
// rconfig3 is filled, the second pass returns at once.
void PlayerStat::SendEvent(const std::string& eventName) {
  SanityCheckValues();
  SendEvent(eventName, false);
}

// Differs from SendEvent only in the flag, which the base overload ignores but an override can use
// to tell ad events apart.
void PlayerStat::SendAdEvent(const std::string& eventName) {
  SanityCheckValues();
  SendEvent(eventName, true);
}

// Fills a missing or empty rconfig3 from the manager and reports it as an error, since the
// constructor's defaults normally set it. The event is still sent when no manager exists.
void PlayerStat::SanityCheckValues() {
  if (rconfig3 && !rconfig3->empty()) return;
  engine::Debug::LogError("You've overridden PlayerStat without setting rconfig3!");
  VxGameManager* manager = VxGameManager::Existing();
  if (!manager) {
    engine::Debug::LogWarning("No application manager: rconfig3 stays empty");
    return;
  }
  engine::Debug::LogError("Setting rconfig3 to " + manager->rConfigInfo + "!");
  rconfig3 = manager->rConfigInfo;
}

// The pairs refer to the caller's texts and are read only during the call. Entries are appended
// without a search for the key, so a key that is already in the dictionary would appear twice.
void PlayerStat::PutWhenSet(platform::NamedValues& dictionary,
                            std::initializer_list<std::pair<const char*, const Text&>> texts) {
  for (auto& [key, text] : texts)
    if (text) dictionary.push_back({key, *text});
}

// Empty in the base class; the call in SendEvent gives a derived class its place in the sequence.
void PlayerStat::SendAppsflyerEvent(const std::string&) {}

void PlayerStat::SendEvent(const std::string& eventName, bool) {
  // Has to run before Payload, which carries rconfig3.
  SanityCheckValues();
  engine::Debug::Log("Sending In Game Event: " + eventName);
  // Taken before the suffix is added below, so the attribution SDK receives ad_unit_id as the game
  // set it.
  std::string payload = Payload();
  engine::Debug::Log("Event Payload: " + payload);
  AndroidANRInfo::Instance().NewPlayerStatEvent(eventName);
  // Written into the record itself, so the later steps see it: "banner" becomes "banner_000000"
  // and an unset id becomes "_000000".
  ad_unit_id = OrEmpty(ad_unit_id) + "_" + NoIDTag;
  SendToAnalyticsService(eventName);
  platform::AttributionSdk::SendEvent(eventName, payload);
  SendAppsflyerEvent(eventName);
  // getDictionary is virtual, so entries added by a derived class reach the engine's analytics.
  platform::EngineAnalytics::CustomEvent(eventName, getDictionary());
  PostToMonitoringWhenSampled(eventName);
}

// Only once remote configuration has succeeded. The parameters are built when
// the device id arrives, from the record as it stands then.
void PlayerStat::SendToAnalyticsService(const std::string& eventName) {
  try {
    VxGameManager* manager = VxGameManager::Existing();
    // Skips the analytics service alone; the other receivers still get the event.
    if (!manager || manager->remoteConfigInitialized != VxGameManager::RemoteConfigStatus::Success) return;
    // The lock yields null, without throwing, when no shared_ptr owns the record. The copy made
    // then is a plain PlayerStat, so a derived record must be owned by a shared_ptr for its own
    // getFBParams to be used.
    std::shared_ptr<const PlayerStat> record = weak_from_this().lock();
    if (!record) record = std::make_shared<PlayerStat>(*this);  // a record on the sender's stack
    // The record and the name are captured by value because the callback may run after this method
    // has returned. The try block covers a callback that runs during the call, not one that runs
    // later.
    platform::AttributionSdk::GetDeviceId([record, eventName](const std::string& deviceId) {
      AnalyticsService::LogEvent(FirebaseEventName::GetFirebaseEventFromKochavaEvent(eventName),
                                 record->getFBParams(deviceId));
    });
  } catch (const std::exception& e) {
    // A failure ends here, so the remaining receivers still get the event.
    engine::Debug::LogError(e.what());
  }
}

void PlayerStat::PostToMonitoringWhenSampled(const std::string& eventName) {
  // Drawn before the manager check, so each call takes one random value whatever the outcome.
  float r = engine::Random::value();
  VxGameManager* manager = VxGameManager::Existing();
  if (!manager) {
    engine::Debug::LogWarning("No application manager: " + eventName + " is not posted to the monitoring db");
    return;
  }
  auto it = manager->EventSendProbability.find(eventName);
  // An event without an entry counts as 1, while an entry of 0.25 lets a draw of 0.2 through and
  // stops one of 0.3.
  float probability = it == manager->EventSendProbability.end() ? 1.0f : it->second;
  if (manager->LogEventsToMonitoring && r <= probability) {
    StandardModules::Networking::VxNetworkUtils::YeetEventToMonitoringDb(eventName);
    return;
  }
  engine::Debug::Log("Debug: Not logging event " + eventName + " to monitoring db because either " +
                     "LogEventsToMonitoring (" + (manager->LogEventsToMonitoring ? "True" : "False") +
                     ") is false or " + ShortestText(r) + " > EventSendProbability.GetOrDefault(" + eventName +
                     ", 1) (" + ShortestText(probability) + ")");
}

std::vector<AnalyticsService::Parameter> PlayerStat::getFBParams(const std::string& kochavaId) const {
  // Rounds down, so an id of 7 characters is split into 3 and 4, and an empty id gives two empty
  // halves.
  size_t half = kochavaId.size() / 2;
  auto text = [](const char* name, const Text& value) { return AnalyticsService::Parameter{name, OrEmpty(value)}; };
  auto number = [](const char* name, int64_t value) { return AnalyticsService::Parameter{name, value}; };
  // "highestLevel" is not a field of the record but is read from the player preferences when the
  // list is built, 0 if never stored. The price is widened as it is, so 0.99f arrives as about
  // 0.9900000095, whereas the other forms pass it through AsShortestDouble.
  return {
      {"kochava_local_device_id_1", kochavaId.substr(0, half)},
      {"kochava_local_device_id_2", kochavaId.substr(half)},
      text("type", type),
      text("type_2", type_2),
      number("score", score),
      text("boss_info", boss_info),
      text("end_state", end_state),
      text("ad_type", ad_type),
      text("ad_error", ad_error),
      text("ad_action", ad_action),
      text("ad_ready", ad_ready),
      text("language", language),
      text("app_version", app_version),
      number("currentlevel", currentLevel),
      number("highestLevel", engine::PlayerPrefs::GetInt("HS", 0)),
      number("grantBalance", grantBalance),
      {"price", static_cast<double>(price)},
      text("counter", counter),
      text("kingdom", kingdom),
      text("ad_unit_id", ad_unit_id),
      number("currentBalance", currentBalance),
      text("game_mode", game_mode),
      text("game_mode_2", game_mode_2),
      number("moves", moves),
      text("rconfig3", rconfig3),
  };
}

platform::NamedValues PlayerStat::getDictionary() const {
  // The four numbers are present even when zero. The level's key is "currentLevel" here but
  // "currentlevel" in getFBParams, and the two must not be mixed up. Widening to int64_t selects
  // the integer type that GetStringDictionary looks for.
  platform::NamedValues d{{"currentLevel", int64_t{currentLevel}},
                          {"grantBalance", int64_t{grantBalance}},
                          {"price", AsShortestDouble(price)},
                          {"score", int64_t{score}}};
  PutWhenSet(d, {{"type", type},
                 {"type_2", type_2},
                 {"boss_info", boss_info},
                 {"end_state", end_state},
                 {"counter", counter},
                 {"game_mode", game_mode},
                 {"game_mode_2", game_mode_2},
                 {"ad_type", ad_type},
                 {"ad_error", ad_error},
                 {"ad_unit_id", ad_unit_id},
                 {"ad_action", ad_action},
                 {"ad_ready", ad_ready},
                 {"language", language},
                 {"app_version", app_version},
                 {"levels_version", levels_version}});
  return d;
}

// The framework's dictionary without "type_2" and "boss_info", its numbers as texts.
std::vector<std::pair<std::string, std::string>> PlayerStat::GetStringDictionary() const {
  std::vector<std::pair<std::string, std::string>> d;
  // The qualified call bypasses overrides, so entries added by a derived class do not show up
  // here.
  for (auto& [key, value] : PlayerStat::getDictionary()) {
    if (key == "type_2" || key == "boss_info") continue;
    // A value is taken as text, then integer, then double; a score of 120 becomes "120". A further
    // value type would make the last std::get throw.
    if (auto* text = std::get_if<std::string>(&value))
      d.emplace_back(key, *text);
    else if (auto* number = std::get_if<int64_t>(&value))
      d.emplace_back(key, std::to_string(*number));
    else
      d.emplace_back(key, ShortestText(std::get<double>(value)));
  }
  return d;
}

std::string PlayerStat::Payload() const {
  // The writer appends as it is called, so the order of the lines below is the order of the keys.
  // Unset texts are written as empty ones, which keeps the set of keys the same for each event.
  platform::JsonWriter w;
  auto text = [&](const char* key, const Text& value) { w.Key(key).String(OrEmpty(value)); };
  w.BeginObject();
  text("counter", counter);
  text("type", type);
  text("type_2", type_2);
  text("game_mode", game_mode);
  text("game_mode_2", game_mode_2);
  text("end_state", end_state);
  text("boss_info", boss_info);
  w.Key("currentLevel").Int(currentLevel);
  w.Key("price").Double(AsShortestDouble(price));
  w.Key("moves").Int(moves);
  w.Key("score").Int(score);
  w.Key("currentBalance").Int(currentBalance);
  w.Key("grantBalance").Int(grantBalance);
  text("ad_type", ad_type);
  text("ad_error", ad_error);
  text("ad_unit_id", ad_unit_id);
  text("ad_action", ad_action);
  text("ad_ready", ad_ready);
  text("language", language);
  text("app_version", app_version);
  text("levels_version", levels_version);
  text("kingdom", kingdom);
  text("rconfig3", rconfig3);
  return w.EndObject().Take();
}

}  // namespace StandardModule
