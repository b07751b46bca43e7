#include "game/menu/MainMenuScene.h"

#include "core/DevPreLoad.h"
#include "engagement/ads/AdPanel.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "game/UserData.h"
#include "game/leaderboard/LeaderboardScreen.h"
#include "game/leaderboard/LeaderboardWinner.h"
#include "game/menu/Mainmenu.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/NameChangePopup.h"
#include "game/menu/SubmitField.h"
#include "game/support/Toast.h"

namespace {

using namespace MenuWidgets;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

// A modal box over a shade that catches presses behind it.
RectTransform* Modal(const std::string& name, Transform* parent, Vector2 size) {
  auto* shade = Cover(name, parent, Colors::kShade);
  Box("Panel", shade, kCentre, {0, 0}, size, Colors::kPanel);
  return shade;
}

Transform* PanelOf(RectTransform* modal) { return modal->Find("Panel"); }

std::shared_ptr<engine::GameObjectTemplate> NoInternetTemplate() {
  return std::make_shared<engine::GameObjectTemplate>("UI/NoInternet", [] {
    auto* notice = Modal("NoInternet", nullptr, {440, 260});
    Transform* panel = PanelOf(notice);
    Label("Title", panel, "No Internet Connection", 28, kTop, {0, -50}, {400, 44});
    Label("Message", panel, "Please check your connection and try again.", 20, kCentre, {0, 0}, {380, 60});
    engine::Ref<engine::GameObject> self(notice->gameObject());
    MakeButton("Ok", panel, "OK", kBottom, {0, 50}, {180, 56}, Colors::kButton,
               [self] { if (self) engine::Object::Destroy(self.get()); }, notice->gameObject());
    return notice->gameObject();
  });
}

std::shared_ptr<engine::GameObjectTemplate> NameChangePopupTemplate(
    std::shared_ptr<engine::GameObjectTemplate> noInternet) {
  return std::make_shared<engine::GameObjectTemplate>("UI/NameChangePopup", [noInternet] {
    auto* shade = Modal("NameChangePopup", nullptr, {460, 420});
    auto* popup = shade->gameObject()->AddComponent<NameChangePopup>();
    popup->noInternetTemplate = noInternet;
    Transform* panel = PanelOf(shade);

    auto* titleRect = Rect("Title", panel, kTop, {0, -46}, {420, 48});
    auto* title = titleRect->gameObject()->AddComponent<engine::RichText>();
    title->setText("Change Name");
    title->setFontSize(30);
    title->setAlignment(engine::TextAnchor::MiddleCenter);
    popup->title = title;

    Label("CurrentLabel", panel, "Current name", 18, kTop, {0, -100}, {420, 28},
          engine::Color::FromBytes(170, 200, 180));
    auto* currentRect = Rect("CurrentName", panel, kTop, {0, -134}, {420, 40});
    auto* current = currentRect->gameObject()->AddComponent<engine::RichText>();
    current->setFontSize(26);
    current->setAlignment(engine::TextAnchor::MiddleCenter);
    current->richText = false;  // a nickname is shown as typed, tags and all
    popup->currentNameTextBox = current;

    auto* fieldRect = Box("NewName", panel, kCentre, {0, -10}, {380, 60}, engine::Color::FromBytes(240, 244, 240));
    auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
    field->setCharacterLimit(20);
    field->targetGraphic = fieldRect->gameObject()->GetComponent<engine::Image>();
    auto* shown = Label("Text", fieldRect, "", 24, kCentre, {0, 0}, {356, 52}, Colors::kDarkText);
    shown->supportRichText = false;
    field->textComponent = shown;
    field->placeholder =
        Label("Placeholder", fieldRect, "Enter new name", 24, kCentre, {0, 0}, {356, 52}, engine::Color::gray());
    popup->newNameInputField = field;

    engine::Ref<NameChangePopup> self(popup);
    auto* save = MakeButton("Save", panel, "SAVE", kBottom, {-100, 56}, {170, 60}, Colors::kPlay,
                            [self] { if (self) self->Save(); }, popup, Colors::kDarkText);
    save->gameObject()->AddComponent<SubmitField>()->text = shown;
    MakeButton("Close", panel, "CLOSE", kBottom, {100, 56}, {170, 60}, Colors::kQuiet,
               [self] { if (self) self->Close(); }, popup);
    return shade->gameObject();
  });
}

void BuildTeamPicker(Transform* canvas, Mainmenu* menu) {
  auto* card = Box("TeamCard", canvas, kCentre, {0, 20}, {460, 300}, engine::Color::FromBytes(10, 60, 34, 220));
  Label("Caption", card, "CHOOSE YOUR TEAM", 20, kTop, {0, -28}, {420, 32}, engine::Color::FromBytes(170, 220, 190));
  auto* flagRect = Rect("TeamFlag", card, kCentre, {0, 16}, {192, 144});
  menu->TeamFlag = flagRect->gameObject()->AddComponent<engine::Image>();
  auto* nameRect = Rect("TeamName", card, kBottom, {0, 44}, {420, 48});
  auto* name = nameRect->gameObject()->AddComponent<Localization::LocalizedTMPro>();
  name->setFontSize(32);
  name->setFontStyle(engine::FontStyles::Bold);
  name->setAlignment(engine::TextAnchor::MiddleCenter);
  menu->TeamName = name;
  engine::Ref<Mainmenu> m(menu);
  MakeButton("Prev", card, "<", {0, 0.5f}, {46, 16}, {64, 96}, Colors::kButton, [m] { if (m) m->PrevTeam(); }, menu);
  MakeButton("Next", card, ">", {1, 0.5f}, {-46, 16}, {64, 96}, Colors::kButton, [m] { if (m) m->NextTeam(); }, menu);
}

void BuildSettings(Transform* canvas, Mainmenu* menu) {
  engine::Ref<Mainmenu> m(menu);
  auto* settings = Modal("SettingsPanel", canvas, {420, 460});
  Transform* panel = PanelOf(settings);
  Label("Title", panel, "Settings", 32, kTop, {0, -48}, {380, 48});
  MakeButton("Language", panel, "Language", kTop, {0, -130}, {320, 64}, Colors::kButton,
             [m] { if (m) m->OnLanguageClick(); }, menu);
  MakeButton("Privacy", panel, "Privacy Policy", kTop, {0, -210}, {320, 64}, Colors::kButton,
             [m] { if (m) m->Privacy(); }, menu);
  MakeButton("Contact", panel, "Contact Us", kTop, {0, -290}, {320, 64}, Colors::kButton,
             [m] { if (m) m->ContactUs(); }, menu);
  MakeButton("Close", panel, "CLOSE", kBottom, {0, 50}, {200, 56}, Colors::kQuiet,
             [m] { if (m) m->OnCloseSetting(); }, menu);
  settings->gameObject()->SetActive(false);
  menu->settingsPanel = settings->gameObject();

  auto* language = Modal("LanguagePanel", canvas, {420, 340});
  panel = PanelOf(language);
  Label("Title", panel, "Language", 32, kTop, {0, -48}, {380, 48});
  MakeButton("English", panel, "English", kCentre, {0, 10}, {320, 64}, Colors::kPlay,
             [m] { if (m) m->OnCloseLanguage(); }, menu, Colors::kDarkText);
  MakeButton("Close", panel, "CLOSE", kBottom, {0, 50}, {200, 56}, Colors::kQuiet,
             [m] { if (m) m->OnCloseLanguage(); }, menu);
  language->gameObject()->SetActive(false);
  menu->languagePanel = language->gameObject();
}

void BuildWinnerPanel(Transform* canvas, Mainmenu* menu) {
  auto* shade = Modal("LeaderboardWinner", canvas, {440, 480});
  Transform* panel = PanelOf(shade);
  auto* winner = shade->gameObject()->AddComponent<LeaderboardWinner>();
  Label("Title", panel, "Last month's champions", 26, kTop, {0, -44}, {400, 40}, Colors::kPlay);
  winner->monthYear = Label("MonthYear", panel, "", 22, kTop, {0, -86}, {400, 32});
  auto* flag = Rect("CountryFlag", panel, kCentre, {0, 50}, {192, 144});
  winner->countryFlag = flag->gameObject()->AddComponent<engine::Image>();
  winner->countryName = Label("CountryName", panel, "", 32, kCentre, {0, -56}, {400, 44});
  winner->goalCount = Label("GoalCount", panel, "", 24, kCentre, {0, -96}, {400, 34});
  Label("GoalsLabel", panel, "goals", 18, kCentre, {0, -124}, {400, 24}, engine::Color::FromBytes(170, 200, 180));
  engine::Ref<LeaderboardWinner> w(winner);
  MakeButton("Close", panel, "CLOSE", kBottom, {0, 50}, {200, 56}, Colors::kQuiet,
             [w] { if (w) w->OnCloseButton(); }, winner);
  shade->gameObject()->SetActive(false);
  menu->leaderboardWinnerPopup = winner;
}

// Started directly, the menu still needs the player record's holder.
void EnsurePlayerRecord() {
  if (UserData::Instance()) return;
  engine::GameObject* holder = engine::GameObject::Create("UserData");
  holder->AddComponent<UserData>();
  engine::DontDestroyOnLoad(holder);
}

}  // namespace

void BuildMainMenuScene() {
  engine::GameObject::Create("DevPreLoad")->AddComponent<DevPreLoad>();
  EnsurePlayerRecord();

  engine::Canvas* canvasComponent = engine::Canvas::Create("Canvas");
  Transform* canvas = canvasComponent->transform();
  Cover("Background", canvas, Colors::kPitch)->gameObject()->GetComponent<engine::Image>()->setRaycastTarget(false);

  auto* menu = canvasComponent->gameObject()->AddComponent<Mainmenu>();
  menu->popupParent = canvas;
  engine::Ref<Mainmenu> m(menu);

  engine::Text* title = Label("Title", canvas, "DOREDAZI", 64, kTop, {0, -110}, {500, 70});
  title->setFontStyle(engine::FontStyle::Bold);
  Label("Subtitle", canvas, "FREE KICK CHALLENGE", 22, kTop, {0, -162}, {500, 32}, engine::Color::FromBytes(190, 230, 200));
  MakeButton("Settings", canvas, "SETTINGS", {1, 1}, {-82, -40}, {140, 48}, Colors::kQuiet,
             [m] { if (m) m->OnSettingsClick(); }, menu);

  auto* player = Box("Player", canvas, kTop, {0, -240}, {460, 76}, engine::Color::FromBytes(0, 0, 0, 70));
  auto* nameRect = Rect("UserName", player, {0, 0.5f}, {160, 12}, {300, 40});
  auto* userName = nameRect->gameObject()->AddComponent<engine::RichText>();
  userName->setFontSize(28);
  userName->setAlignment(engine::TextAnchor::MiddleLeft);
  userName->richText = false;  // a nickname is shown as typed, tags and all
  menu->userNameText = userName;
  menu->best = Label("Best", player, "Best : 0", 20, {0, 0.5f}, {160, -18}, {300, 28}, Colors::kPlay);
  menu->best->setAlignment(engine::TextAnchor::MiddleLeft);
  MakeButton("EditName", player, "EDIT", {1, 0.5f}, {-64, 0}, {100, 50}, Colors::kButton,
             [m] { if (m) m->OpenNameChangePopup(); }, menu);

  BuildTeamPicker(canvas, menu);

  // The bottom buttons stand on the banner: lifted by its height when the menu shows.
  menu->btn = MakeButton("Play", canvas, "PLAY", kBottom, {0, 170}, {360, 100}, Colors::kPlay,
                         [m] { if (m) m->Play(); }, menu, Colors::kDarkText);
  auto* leaderboard = MakeButton("Leaderboard", canvas, "LEADERBOARD", kBottom, {-95, 44}, {170, 64}, Colors::kButton,
                                 [m] { if (m) m->Leaderboard(); }, menu);
  auto* exit = MakeButton("Exit", canvas, "EXIT", kBottom, {95, 44}, {170, 64}, Colors::kQuiet,
                          [m] { if (m) m->exit(); }, menu);
  for (engine::Component* part : std::initializer_list<engine::Component*>{menu->btn.get(), leaderboard, exit})
    part->gameObject()->AddComponent<StandardModule::AdPanel>();

  BuildSettings(canvas, menu);
  BuildWinnerPanel(canvas, menu);
  menu->noInternetTemplate = NoInternetTemplate();
  menu->nameChangePopupTemplate = NameChangePopupTemplate(menu->noInternetTemplate);
  menu->leaderboardTemplate =
      std::make_shared<engine::GameObjectTemplate>("UI/Leaderboard", [] { return BuildLeaderboardScreen(nullptr); });
  Toast::Create(canvas);
}
