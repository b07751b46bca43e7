#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/leaderboard/LeaderboardWinner.h"
#include "localization/LocalizedTMPro.h"

// The main menu: best score, nickname, the team picker (saved at every
// change), the nickname popup, settings with language, privacy and contact
// dialogs, the leaderboard, last month's winner at a new month, and Play.
class Mainmenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> best;
  engine::Ref<Localization::LocalizedTMPro> TeamName;
  engine::Ref<engine::Image> TeamFlag;
  engine::Ref<engine::Button> btn;
  int currentIndex = 0;
  std::shared_ptr<engine::GameObjectTemplate> nameChangePopupTemplate;
  std::shared_ptr<engine::GameObjectTemplate> noInternetTemplate;
  std::shared_ptr<engine::GameObjectTemplate> leaderboardTemplate;  // the country leaderboard screen
  engine::Ref<LeaderboardWinner> leaderboardWinnerPopup;
  engine::Ref<engine::GameObject> settingsPanel;
  engine::Ref<engine::GameObject> languagePanel;
  engine::Ref<engine::RichText> userNameText;
  engine::Ref<engine::Transform> popupParent;  // where popups are made

  // TeamFlags::GetTeamIndex, under the menu's name for it.
  static int GetTeamIndex(const std::string& teamName);
  // Percent-encoding as for form data, with blanks as "%20".
  static std::string MyEscapeURL(const std::string& text);
  // The contact mail link with its diagnostic body.
  static std::string ContactMailLink(const std::string& attributionDeviceId);

  void NextTeam();
  void PrevTeam();
  void UpdateTeam();
  void UpdateUsername(std::string newName, std::vector<int> teamIndex);
  void Play();
  void Leaderboard();
  void exit();
  void OpenNameChangePopup();
  void OnSettingsClick();
  void OnCloseSetting();
  void OnLanguageClick();
  void OnCloseLanguage();
  void Privacy();
  void ContactUs();

  bool initialized() const { return initialized_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Initialize();
  void CheckAndDisplaySeasonEndPopup();
  static void SetActive(const engine::Ref<engine::GameObject>& panel, bool active);
  // Where the shown team stands now: the leaderboard screen re-sorts the list.
  void FindShownTeam();

  bool initialized_ = false;
  bool seasonDone_ = false;
  std::string shownTeam_;
};
