/*
 * Drives the menu from the moment the player's record is ready. Update polls for that record, runs
 * Initialize once, and later runs the season check once. The picker's choice passes through
 * UpdateTeam, which draws the team, hands it to the record and remembers its name, so that a
 * re-sorted list cannot shift the selection. The remaining methods are button actions that open
 * panels, dialogs, popups or the game scene.
 */
#include "game/menu/Mainmenu.h"

#include <algorithm>

#include "core/BuildSettings.h"
#include "core/VxGameManager.h"
#include "core/utils/ExtensionMethods.h"
#include "engagement/NativeDialog.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "game/TeamFlags.h"
#include "game/UserData.h"
#include "engine/text/PercentEncoding.h"
#include "platform/AttributionSdk.h"
#include "platform/GameServices.h"

namespace {

using StandardModule::BuildSettings;
using StandardModule::VxGameManager;

bool Reachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Gives a pointer into the shared record, not a copy, and null until the record exists, is
// initialized and holds its data.
UserDataInfo* LoadedRecord() {
  UserData* record = UserData::Instance();
  return record && record->isInitialized && record->userDataInfo ? &*record->userDataInfo : nullptr;
}

}  // namespace

int Mainmenu::GetTeamIndex(const std::string& teamName) { return TeamFlags::GetTeamIndex(teamName); }

// Form encoding keeps these marks and writes a blank as "+", which mail
// clients keep as a plus: the blank goes out as "%20" instead.
std::string Mainmenu::MyEscapeURL(const std::string& text) { return engine::PercentEncode(text, "-._*!()"); }

// Static, so a dialog's callback can build the link without a live menu. Without a game manager
// the version comes from the application, and the adid and token lines stay blank.
std::string Mainmenu::ContactMailLink(const std::string& attributionDeviceId) {
  VxGameManager* manager = engine::FindObjectOfType<VxGameManager>();
  std::string version = manager ? manager->CurrentVersion : engine::Application::version();
  std::string body = "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nApp Version: " +
                     version;
  body += "\n\nadid: " + (manager ? manager->adid : std::string());
  body += "\n\nkcid: " + attributionDeviceId;
  body += std::string("\n\nlanguage: ") + engine::SystemLanguageName(engine::Application::systemLanguage());
  body += "\n\nModel: " + engine::SystemInfo::deviceModel();
  body += "\n\nOS: " + engine::SystemInfo::operatingSystem();
  body += "\n\nFCM Token: " + (manager ? manager->fcmToken.Get() : std::string());
  body += "\n\n________";
  // The body is escaped once, as a whole. Escaping a part earlier would turn its "%20" into
  // "%2520" here.
  return "mailto:" + BuildSettings::Get("supportEmail") + "?subject=" + MyEscapeURL("Kelvara Feedback/Suggestion") +
         "&body=" + MyEscapeURL(body);
}

// Paired with OnDisable: both must name the same object and method, or the handler stays
// registered.
void Mainmenu::OnEnable() { UserData::OnNameChange.Add(this, &Mainmenu::UpdateUsername); }

void Mainmenu::OnDisable() { UserData::OnNameChange.Remove(this, &Mainmenu::UpdateUsername); }

void Mainmenu::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
  if (!initialized_ && LoadedRecord()) Initialize();
  // A rank of 0 on the first team holds the season check back, and the test is repeated each frame
  // until the rank is set. The list must not be empty, as front() needs an element.
  if (initialized_ && !seasonDone_ && TeamFlags::countries().front().LastMonthRank != 0)
    CheckAndDisplaySeasonEndPopup();
}

// Dereferences the record without a test, so it may run only after LoadedRecord() has returned
// non-null, as Update ensures.
void Mainmenu::Initialize() {
  initialized_ = true;
  UserDataInfo& record = *LoadedRecord();
  std::string team = record.teamIconName.value_or("");
  // A record without a team gets a random one, which UpdateTeam below then stores like a choice
  // made by hand.
  if (StandardModule::ExtensionMethods::IsNullWhiteSpaceOrEmptyJson(team)) {
    std::vector<std::string> names;
    for (const auto& country : TeamFlags::countries()) names.push_back(country.Name);
    team = StandardModule::ExtensionMethods::RandomElement(names);
  }
  currentIndex = GetTeamIndex(team);
  UpdateTeam();
  if (engine::PlayerPrefs::GetString("sysString", "").empty()) engine::PlayerPrefs::SetString("sysString", "0");
  if (!platform::GameServices::IsAuthenticated()) platform::GameServices::Authenticate({});
  if (best) best->setText("Best : " + std::to_string(engine::PlayerPrefs::GetInt("HS", 0)));
  if (userNameText) userNameText->setText(record.nickname.value_or(""));
}

// The flag is set before the early return, so the check runs once per menu object even when there
// is no data.
void Mainmenu::CheckAndDisplaySeasonEndPopup() {
  seasonDone_ = true;
  UserData* record = UserData::Instance();
  if (!record || !record->userDataInfo) return;
  const int64_t stamp = record->userDataInfo->lastSeasonTime;
  engine::DateTime last(stamp);
  // A team without a goal is no winner: a month nobody scored in shows no panel.
  const auto& teams = TeamFlags::countries();
  const bool anyGoals =
      std::any_of(teams.begin(), teams.end(), [](const auto& team) { return team.LastMonthGoals > 0; });
  // A stamp of 0 means no earlier check was stored, so a first visit shows nothing. With a stamp
  // from March and the clock in April the months differ, and the panel opens if some team scored.
  if (last.Month() != VxGameManager::GetUtcNow().Month() && stamp != 0 && anyGoals && leaderboardWinnerPopup)
    leaderboardWinnerPopup->gameObject()->SetActive(true);
  // Stored whether or not the panel was shown, so the next visit in the same month finds equal
  // months. Stamp and comparison both use UTC.
  record->userDataInfo->lastSeasonTime = VxGameManager::GetUtcNowTicks();
  record->SaveUserData(false);
}

// The name is the lasting key, the index only a position. If the shown team moved from 3 to 7, the
// next step goes to 8 and not to 4. Before the first UpdateTeam the name is empty and the index is
// kept.
void Mainmenu::FindShownTeam() {
  if (!shownTeam_.empty()) currentIndex = GetTeamIndex(shownTeam_);
}

void Mainmenu::NextTeam() {
  FindShownTeam();
  const int count = static_cast<int>(TeamFlags::countries().size());
  // Wraps at the end: with 32 teams, 31 + 1 reaches the count and becomes 0.
  currentIndex = currentIndex + 1 >= count ? 0 : currentIndex + 1;
  UpdateTeam();
}

void Mainmenu::PrevTeam() {
  FindShownTeam();
  const int count = static_cast<int>(TeamFlags::countries().size());
  // Wraps at the start: with 32 teams, 0 - 1 is negative and becomes 31.
  currentIndex = currentIndex - 1 < 0 ? count - 1 : currentIndex - 1;
  UpdateTeam();
}

void Mainmenu::UpdateTeam() {
  // An index outside the list makes at() throw before anything on screen or in the record changes.
  const auto& team = TeamFlags::countries().at(static_cast<size_t>(currentIndex));
  shownTeam_ = team.Name;
  if (TeamName) {
    // The key has to be set before the label is localized, or the previous team's name would be
    // looked up.
    TeamName->key = team.Tag;
    TeamName->LocalizeWithoutFormatting();
  }
  if (TeamFlag) TeamFlag->setSprite(team.Flag);
  if (UserData* record = UserData::Instance()) record->SetNewTeam(team.Name, currentIndex);
}

// The second parameter is unused but belongs to the signature that OnNameChange calls.
void Mainmenu::UpdateUsername(std::string newName, std::vector<int> /*teamIndex*/) {
  if (userNameText) userNameText->setText(newName);
}

void Mainmenu::Play() {
  if (btn)
    if (auto* label = btn->GetComponentInChildren<engine::Text>()) label->setText("Loading");
  engine::SceneManager::LoadScene("Main");
}

// The platform's board, and the country leaderboard screen over the menu.
void Mainmenu::Leaderboard() {
  platform::GameServices::ShowLeaderboardUI();
  // The network state picks the template: without a connection the notice takes the screen's place
  // under the same parent.
  const auto& screen = Reachable() ? leaderboardTemplate : noInternetTemplate;
  if (screen) screen->Instantiate(popupParent ? popupParent.get() : transform());
}

void Mainmenu::exit() { engine::Application::Quit(); }

void Mainmenu::OpenNameChangePopup() {
  const auto& popup = Reachable() ? nameChangePopupTemplate : noInternetTemplate;
  if (popup) popup->Instantiate(popupParent ? popupParent.get() : transform());
}

void Mainmenu::SetActive(const engine::Ref<engine::GameObject>& panel, bool active) {
  if (panel) panel->SetActive(active);
}

void Mainmenu::OnSettingsClick() { SetActive(settingsPanel, true); }

void Mainmenu::OnCloseSetting() { SetActive(settingsPanel, false); }

// Swaps one panel for the other. Closing the language panel later does not bring the settings
// back.
void Mainmenu::OnLanguageClick() {
  SetActive(languagePanel, true);
  SetActive(settingsPanel, false);
}

void Mainmenu::OnCloseLanguage() { SetActive(languagePanel, false); }

void Mainmenu::Privacy() {
  // The page opens only from the first callback; the settings panel closes whatever the answer is.
  StandardModule::NativeDialog::OpenDialog(
      "ndPrivacyPolic", "ndContinuetovi", "ndPrivacyPolic", "ndCancel",
      [] { engine::Application::OpenURL(BuildSettings::Get("privacyPolicyUrl")); }, [] {}, true);
  OnCloseSetting();
}

void Mainmenu::ContactUs() {
  engine::Ref<Mainmenu> self(this);
  platform::AttributionSdk::GetDeviceId([self](const std::string& deviceId) {
    if (!self) return;  // the menu was left before the id came
    // The inner callback copies the id and does not touch the menu, so it still works if the menu
    // is gone when the player answers.
    StandardModule::NativeDialog::OpenDialog(
        "ndWeappreciate", "ndYourfeedback", "ndWriteEmail", "ndCancel",
        [deviceId] { engine::Application::OpenURL(ContactMailLink(deviceId)); }, [] {}, true);
  });
  OnCloseSetting();
}
