/*
 * Layers this game's settings over the framework manager and holds back the load of the next level
 * until the player has a team. Awake sets values on both sides of the base Awake and starts the
 * country lookup, while the remote config pair offers a default and later reads the live value
 * back. CheckToLoadNextLevel is the gate: it needs a loaded player record, lets
 * ChooseTeamFromCountry fill in a missing team, and then hands over to the base. The team choice
 * uses whatever country code the lookup has delivered by then.
 */
#include "game/VxGameManager.h"

#include "core/BuildSettings.h"
#include "core/Geoloc.h"
#include "core/VxFirebaseController.h"
#include "core/utils/ExtensionMethods.h"
#include "engine/Log.h"
#include "game/MatchServices.h"
#include "game/TeamFlags.h"
#include "game/UserData.h"
#include "game/menu/Mainmenu.h"

namespace {

using StandardModule::BuildSettings;
using StandardModule::ExtensionMethods;
using StandardModules::Scripts::Geoloc;

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

// The lambda runs on the first call, and the static keeps its result for the life of the process,
// so a setting changed afterwards is not seen here. Environment and the two icon names are not
// read from the settings and keep their header defaults.
const VxGameManager::Statics& VxGameManager::statics() {
  static const Statics values = [] {
    Statics s;
    s.GADApplicationIdentifier = BuildSettings::Get("GADApplicationIdentifier");
    s.FacebookClientToken = BuildSettings::Get("FacebookClientToken");
    s.AppId = BuildSettings::Get("AppId");
    s._amazonAppKey = BuildSettings::Get("_amazonAppKey");
    s._amazonBannerUUID = BuildSettings::Get("_amazonBannerUUID");
    s._amazonInterstitialUUID = BuildSettings::Get("_amazonInterstitialUUID");
    s._amazonBannerTabletUUID = BuildSettings::Get("_amazonBannerTabletUUID");
    s.AppleId = BuildSettings::Get("AppleId");
    return s;
  }();
  return values;
}

// The cast gives null both when there is no live manager and when the live one is of another
// class, so callers have to test the result.
VxGameManager* VxGameManager::Instance() {
  return dynamic_cast<VxGameManager*>(StandardModule::VxGameManager::Instance());
}

void VxGameManager::Awake() {
  // These three ids are in place before the base Awake runs. The assignments after it replace
  // whatever the base may have put in the same fields, so moving a line across that call can
  // change its effect.
  AppleId = statics().AppleId;
  _kochavaAndroidGuid = BuildSettings::Get("kochavaAndroidGuid");
  _kochavaIOSGuid = BuildSettings::Get("kochavaIOSGuid");
  StandardModule::VxGameManager::Awake();
  prodUrl = BuildSettings::Get("prodUrl");
  stageUrl = BuildSettings::Get("stageUrl");
  tips = {"Swipe in mid air for curve!", "Play for your country!",       "GK gets better as you score!",
          "Quillmoor loves you!",        "Lead your country to victory", "It's your turn to score!",
          "Can you beat Brazil?"};
  gameRatingLink = updateGameLink = "market://details?id=" + BuildSettings::Get("packageId");
  gameTermsUrl = BuildSettings::Get("termsUrl");
  androidNotificationIconColor = engine::Color(0.99f, 0.84f, 0.36f, 1);
  // What the game's screens ask of the manager.
  MatchServices::Get().Environment = statics().Environment;
  MatchServices::Get().shareThisShotEnabled = IsShareThisShotEnabled();
  // Awake does not wait for this coroutine. If no code has arrived when the team is chosen, the
  // choice falls back to a random team.
  RunCoroutine(Geoloc::SetCountry());
}

platform::DefaultsMap VxGameManager::SetUpFirebaseRemoteConfigDefaultValues() {
  platform::DefaultsMap defaults = StandardModule::VxGameManager::SetUpFirebaseRemoteConfigDefaultValues();
  // Added after the base has filled the map, so this value wins if the key is already there. The
  // default is the field's current value, 1 unless something has changed it, and the key must
  // match the one read in SetConfigVariables.
  defaults["adsAutoRefreshEnabled"] = static_cast<int64_t>(adsAutoRefreshEnabled);
  return defaults;
}

void VxGameManager::SetConfigVariables() {
  StandardModule::VxGameManager::SetConfigVariables();
  // The field is assigned only after the read has succeeded, so an exception leaves the old value
  // in place. Catching it here also keeps one bad key from ending the whole configuration step,
  // whose base part is already done.
  try {
    adsAutoRefreshEnabled = static_cast<int>(
        StandardModule::VxFirebaseController::RemoteConfig().GetValue("adsAutoRefreshEnabled").LongValue());
  } catch (const std::exception& e) {
    engine::Debug::LogError(
        std::string("Remote config value adsAutoRefreshEnabled could not be read, keeping its default: ") + e.what());
  }
}

// An aborted call schedules no retry here; the level loads only if this is called again once the
// conditions hold. When each value in the log looks ready, the remaining cause is the record's
// isInitialized, which the log does not print.
void VxGameManager::CheckToLoadNextLevel() {
  UserData* record = UserData::Instance();
  bool recordLoaded = record && record->isInitialized && record->userDataInfo;
  if (!isReadyToLoadNextLevel || NeedToUpdateGame || !isInitCalled || !recordLoaded) {
    engine::Debug::Log(
        std::string("Aborting CheckToLoadNextLevel: isReadyToLoadNextLevel = ") + Bool(isReadyToLoadNextLevel) +
        ", NeedToUpdateGame = " + Bool(NeedToUpdateGame) + ", isInitCalled = " + Bool(isInitCalled) +
        ", UserData.Instance = " + (record ? record->gameObject()->name() + " (UserData)" : "null") +
        ", UserData.Instance.userDataInfo = " + (record && record->userDataInfo ? "UserDataInfo" : "null"));
    return;
  }
  // Runs before the base call so that the record already has its team when the base goes on to
  // load.
  ChooseTeamFromCountry();
  StandardModule::VxGameManager::CheckToLoadNextLevel();
}

// Expects a live record, which CheckToLoadNextLevel has just checked. A team already stored ends
// the method at once, so the country never overrides an earlier choice.
void VxGameManager::ChooseTeamFromCountry() {
  UserData* record = UserData::Instance();
  if (!ExtensionMethods::IsNullWhiteSpaceOrEmptyJson(record->TeamName())) {
    engine::Debug::Log("Loaded UserData.Instance.TeamName = " + record->TeamName());
    return;
  }
  const auto& teams = TeamFlags::countries();
  std::vector<std::string> names;
  for (const auto& country : teams) names.push_back(country.Name);
  // Drawn first as the fallback for two cases, no code at all and a code the table lacks; only a
  // match replaces it.
  std::string team = ExtensionMethods::RandomElement(names);
  const std::string code = Geoloc::CountryCode.value_or("");
  const bool noCode = ExtensionMethods::IsNullWhiteSpaceOrEmptyJson(Geoloc::CountryCode);
  if (noCode) engine::Debug::Log("Couldn't get country from IP lookup, using random team " + team);
  engine::Debug::Log("Got country from IP lookup: " + code + " - " + std::to_string(code.size()) + " - " + code);
  const TeamFlags::WcCountry* match = nullptr;
  // The comparison is exact, including case, and the first team with the code wins. Without a code
  // the search is skipped, so a table entry with an empty code cannot match by accident.
  if (!noCode)
    for (const auto& country : teams)
      if (country.Code == code) {
        match = &country;
        break;
      }
  if (match) {
    team = match->Name;
  } else {
    std::string codes;
    for (size_t i = 0; i < teams.size(); ++i) codes += (i ? "," : "") + teams[i].Code;
    engine::Debug::Log("Didn't find country " + code + " in TeamFlags.countries, using random team " + team +
                       " - TeamFlags.countries: " + codes);
  }
  record->SetNewTeam(team, Mainmenu::GetTeamIndex(team));
}
