/*
 * Builds the main menu in code: a canvas that carries the Mainmenu component, with the title,
 * player bar, team picker and buttons under it. The build functions make their parts, store the
 * references in the menu's fields and wire the taps back to the menu's methods. The settings,
 * language and winner panels are made at once and left inactive, while the no-internet notice, the
 * name popup and the leaderboard are held as templates that build a tree when called on. Texts
 * that code rewrites later are registered with their other wordings, so that each has its
 * translation key.
 */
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
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiBuild.h"
#include "game/TeamFlags.h"
#include "localization/LanguageButton.h"
#include "localization/LanguageSelection.h"
#include "localization/LocalizedLabel.h"

namespace {

using namespace MenuWidgets;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// Anchors are fractions of the parent from its lower left corner. The layout numbers here fit
// together when offsets are read to the middle of a piece, so a top piece needs at least half its
// height as a downward offset.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};

// A modal box over a shade that catches presses behind it.
RectTransform* Modal(const std::string& name, Transform* parent, Vector2 size) {
  auto* shade = Cover(name, parent, Colors::kShade);
  // The name matters: PanelOf looks the box up by it.
  Box("Panel", shade, kCentre, {0, 0}, size, Colors::kPanel);
  return shade;
}

Transform* PanelOf(RectTransform* modal) { return modal->Find("Panel"); }

// The notice is built by the stored function, without a parent, and its OK button destroys it
// instead of hiding it.
std::shared_ptr<engine::GameObjectTemplate> NoInternetTemplate() {
  return std::make_shared<engine::GameObjectTemplate>("UI/NoInternet", [] {
    auto* notice = Modal("NoInternet", nullptr, {440, 260});
    Transform* panel = PanelOf(notice);
    Caption("Title", panel, "txtNoInternet", "No Internet Connection", 28, kTop, {0, -50}, {400, 44});
    Caption("Message", panel, "txtCheckConnection", "Please check your connection and try again.", 20, kCentre,
            {0, 0}, {380, 60});
    // The handler keeps a reference it can test, not a bare pointer, so a tap after the notice is
    // gone does nothing.
    engine::Ref<engine::GameObject> self(notice->gameObject());
    MakeButton("Ok", panel, "txtOK", "OK", kBottom, {0, 50}, {180, 56}, Colors::kButton,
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
    auto* title = titleRect->gameObject()->AddComponent<Localization::LocalizedTMPro>("txtChangeName", "Change Name");
    title->setFontSize(30);
    title->setAlignment(engine::TextAnchor::MiddleCenter);
    popup->title = Localization::AlsoShows(title, {{"txtNameChanged", "Name changed"}});

    Caption("CurrentLabel", panel, "txtCurrentName", "Current name", 18, kTop, {0, -100}, {420, 28},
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
    // Box has put an Image on this rect; the field uses it as the graphic that reacts to presses.
    field->targetGraphic = fieldRect->gameObject()->GetComponent<engine::Image>();
    // The 356 by 52 text leaves a margin of 12 at the sides and 4 above and below inside the 380
    // by 60 box.
    auto* shown = Label("Text", fieldRect, "", 24, kCentre, {0, 0}, {356, 52}, Colors::kDarkText);
    shown->supportRichText = false;
    field->textComponent = shown;
    // The placeholder shares the text's place and has three wordings: the prompt, the request for
    // a different name and the confirmation.
    field->placeholder = Localization::AlsoShows(
        Caption("Placeholder", fieldRect, "txtEnterNewName", "Enter new name", 24, kCentre, {0, 0}, {356, 52},
                engine::Color::gray()),
        {{"txtChooseDifferentName", "Chose different name"}, {"txtNameChanged", "Name changed"}});
    popup->newNameInputField = field;

    engine::Ref<NameChangePopup> self(popup);
    auto* save = MakeButton("Save", panel, "txtSave", "SAVE", kBottom, {-100, 56}, {170, 60}, Colors::kPlay,
                            [self] { if (self) self->Save(); }, popup, Colors::kDarkText);
    // SubmitField gets the same label the input field draws its text in, so replacing that label
    // means relinking both.
    save->gameObject()->AddComponent<SubmitField>()->text = shown;
    MakeButton("Close", panel, "txtClose", "CLOSE", kBottom, {100, 56}, {170, 60}, Colors::kQuiet,
               [self] { if (self) self->Close(); }, popup);
    return shade->gameObject();
  });
}

void BuildTeamPicker(Transform* canvas, Mainmenu* menu) {
  auto* card = Box("TeamCard", canvas, kCentre, {0, 20}, {460, 300}, engine::Color::FromBytes(10, 60, 34, 220));
  Caption("Caption", card, "txtChooseTeam", "CHOOSE YOUR TEAM", 20, kTop, {0, -28}, {420, 32},
          engine::Color::FromBytes(170, 220, 190));
  // The flag and both arrows stand 16 above the card's middle, the arrows mirrored 46 in from
  // either side.
  auto* flagRect = Rect("TeamFlag", card, kCentre, {0, 16}, {192, 144});
  menu->TeamFlag = flagRect->gameObject()->AddComponent<engine::Image>();
  auto* nameRect = Rect("TeamName", card, kBottom, {0, 44}, {420, 48});
  // The menu sets the team's key as the choice changes.
  const auto& first = TeamFlags::countries().front();
  // Taking front() above needs at least one team in the table.
  auto* name = nameRect->gameObject()->AddComponent<Localization::LocalizedTMPro>(first.Tag, first.Name);
  name->setFontSize(32);
  Localization::MakeBold(name);
  name->setAlignment(engine::TextAnchor::MiddleCenter);
  // Long names shrink from 32 to stay within 412 of the label's 420 units.
  engine::uibuild::ShrinkToWidth(name, 412, 16);
  menu->TeamName = name;
  engine::Ref<Mainmenu> m(menu);
  MakeButton("Prev", card, "<", {0, 0.5f}, {46, 16}, {64, 96}, Colors::kButton, [m] { if (m) m->PrevTeam(); }, menu);
  MakeButton("Next", card, ">", {1, 0.5f}, {-46, 16}, {64, 96}, Colors::kButton, [m] { if (m) m->NextTeam(); }, menu);
}

// The language picker: one button per language, copied from the template.
void BuildLanguagePanel(Transform* canvas, Mainmenu* menu) {
  engine::Ref<Mainmenu> m(menu);
  auto* language = Modal("LanguagePanel", canvas, {420, 600});
  Transform* panel = PanelOf(language);
  Caption("Title", panel, "txtLanguage", "Language", 32, kTop, {0, -48}, {380, 48});
  // Read to its middle, the list spans 88 to 488 below the panel's top: clear of the title, which
  // ends at 72, and of the close button, which starts at 522.
  auto* list = Rect("Languages", panel, kTop, {0, -288}, {340, 400});
  auto* column = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // Six buttons take 6 * 56 + 5 * 8 = 376 of the 400 units; a seventh needs 440, and the list does
  // not scroll.
  column->spacing = 8;
  column->childForceExpandHeight = false;

  // The buttons' taps are wired by each copy's LanguageButton.
  auto* button = Rect("LanguageButton", list, kTop, {0, 0}, {320, 56});
  engine::uibuild::MakeButton(button, Colors::kButton, {}, menu);
  // The column takes its row height from here, since it does not stretch its children to fill the
  // list.
  button->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 56;
  auto* view = button->gameObject()->AddComponent<Localization::LanguageButton>();
  auto* name = Rect("Name", button, kCentre, {0, 0}, {240, 56});
  view->txtLangaugeName = engine::uibuild::Label<engine::RichText>(name, "", 26, Colors::kText);
  view->txtLangaugeName->setFontStyle(engine::FontStyles::Bold);
  // The mark: a bar at the left and a tick at the right.
  auto* mark = Box("Selected", button, {0, 0.5f}, {14, 0}, {10, 40}, Colors::kPlay);
  // The bar lies over the button, so it must let taps through.
  mark->gameObject()->GetComponent<engine::Image>()->setRaycastTarget(false);
  // The tick hangs from the bar, whose middle is 14 from the button's left edge: 14 + 272 = 286,
  // which puts the 36-wide tick 16 short of the right edge at 320.
  engine::uibuild::Label<engine::RichText>(Rect("Check", mark, {0.5f, 0.5f}, {272, 0}, {36, 56}), "\u2713", 30,
                                           Colors::kPlay);
  view->imgSelected = mark->gameObject()->GetComponent<engine::Image>();
  // The template stays in the list but, inactive, takes no slot in the column.
  button->gameObject()->SetActive(false);

  auto* picker = language->gameObject()->AddComponent<Localization::LanguageSelection>();
  picker->languageButtonTemplate = button->gameObject();
  picker->languageListContent = list->gameObject();
  MakeButton("Close", panel, "txtClose", "CLOSE", kBottom, {0, 50}, {200, 56}, Colors::kQuiet,
             [m] { if (m) m->OnCloseLanguage(); }, menu);
  language->gameObject()->SetActive(false);
  menu->languagePanel = language->gameObject();
}

void BuildSettings(Transform* canvas, Mainmenu* menu) {
  engine::Ref<Mainmenu> m(menu);
  auto* settings = Modal("SettingsPanel", canvas, {420, 460});
  Transform* panel = PanelOf(settings);
  Caption("Title", panel, "txtSettings", "Settings", 32, kTop, {0, -48}, {380, 48});
  MakeButton("Language", panel, "txtLanguage", "Language", kTop, {0, -130}, {320, 64}, Colors::kButton,
             [m] { if (m) m->OnLanguageClick(); }, menu);
  MakeButton("Privacy", panel, "ndPrivacyPolic", "Privacy Policy", kTop, {0, -210}, {320, 64}, Colors::kButton,
             [m] { if (m) m->Privacy(); }, menu);
  MakeButton("Contact", panel, "txtContactUs", "Contact Us", kTop, {0, -290}, {320, 64}, Colors::kButton,
             [m] { if (m) m->ContactUs(); }, menu);
  MakeButton("Close", panel, "txtClose", "CLOSE", kBottom, {0, 50}, {200, 56}, Colors::kQuiet,
             [m] { if (m) m->OnCloseSetting(); }, menu);
  settings->gameObject()->SetActive(false);
  menu->settingsPanel = settings->gameObject();

  // Made after the settings panel, the language panel is a later sibling and draws over it.
  BuildLanguagePanel(canvas, menu);
}

// The winner panel's texts written from code: "<month> <year>" and a team's name.
Localization::LocalizedText* MonthTexts(Localization::LocalizedText* text) {
  // These spellings match the ones LeaderboardWinner::LastMonthText writes; keep both lists in
  // step.
  static const char* const months[] = {"February", "March",  "April",     "May",     "June",     "July",
                                       "August",   "September", "October", "November", "December"};
  std::vector<Localization::LocalizationBase::Tag> tags;  // January is the text's own key
  for (const char* month : months) tags.push_back({std::string("txtMonth") + month, std::string(month), false});
  // The year is the value after the month's name.
  return Localization::WithValue(Localization::AlsoShows(text, tags), "");
}

Localization::LocalizedText* TeamNames(Localization::LocalizedText* text) {
  std::vector<Localization::LocalizationBase::Tag> tags;
  // LeaderboardWinner writes a team's plain name, so every team's name is paired with its key
  // here.
  for (const auto& team : TeamFlags::countries()) tags.push_back({team.Tag, team.Name, false});
  return Localization::AlsoShows(text, tags);
}

void BuildWinnerPanel(Transform* canvas, Mainmenu* menu) {
  const auto& first = TeamFlags::countries().front();
  auto* shade = Modal("LeaderboardWinner", canvas, {440, 480});
  Transform* panel = PanelOf(shade);
  // OnEnable tests each reference before use, so it can run before the fields below are linked.
  auto* winner = shade->gameObject()->AddComponent<LeaderboardWinner>();
  Caption("Title", panel, "txtLastMonthChampions", "Last month's champions", 26, kTop, {0, -44}, {400, 40},
          Colors::kPlay);
  winner->monthYear = MonthTexts(Caption("MonthYear", panel, "txtMonthJanuary", "January", 22, kTop, {0, -86}, {400, 32}));
  auto* flag = Rect("CountryFlag", panel, kCentre, {0, 50}, {192, 144});
  winner->countryFlag = flag->gameObject()->AddComponent<engine::Image>();
  winner->countryName = TeamNames(Caption("CountryName", panel, first.Tag, first.Name, 32, kCentre, {0, -56}, {400, 44}));
  // A bare number needs no key, hence a plain label; the word for goals is a caption of its own.
  winner->goalCount = Label("GoalCount", panel, "", 24, kCentre, {0, -96}, {400, 34});
  Caption("GoalsLabel", panel, "txtGoalsLower", "goals", 18, kCentre, {0, -124}, {400, 24},
          engine::Color::FromBytes(170, 200, 180));
  engine::Ref<LeaderboardWinner> w(winner);
  // Closing hides the panel and keeps it, so the menu can show the same one again, filled anew.
  MakeButton("Close", panel, "txtClose", "CLOSE", kBottom, {0, 50}, {200, 56}, Colors::kQuiet,
             [w] { if (w) w->OnCloseButton(); }, winner);
  shade->gameObject()->SetActive(false);
  menu->leaderboardWinnerPopup = winner;
}

// Started directly, the menu still needs the player record's holder.
void EnsurePlayerRecord() {
  // A holder that is already there is kept, so coming back to the menu does not make a second.
  if (UserData::Instance()) return;
  engine::GameObject* holder = engine::GameObject::Create("UserData");
  holder->AddComponent<UserData>();
  // Loading the next scene would otherwise destroy the holder and the record with it.
  engine::DontDestroyOnLoad(holder);
}

}  // namespace

void BuildMainMenuScene() {
  engine::GameObject::Create("DevPreLoad")->AddComponent<DevPreLoad>();
  // Done before the Mainmenu component is added, so the record is there when the menu first runs.
  EnsurePlayerRecord();

  engine::Canvas* canvasComponent = engine::Canvas::Create("Canvas");
  Transform* canvas = canvasComponent->transform();
  // As the first child the background draws behind the rest, and it ignores presses.
  Cover("Background", canvas, Colors::kPitch)->gameObject()->GetComponent<engine::Image>()->setRaycastTarget(false);

  auto* menu = canvasComponent->gameObject()->AddComponent<Mainmenu>();
  menu->popupParent = canvas;
  engine::Ref<Mainmenu> m(menu);

  engine::Text* title = Label("Title", canvas, "DOREDAZI", 64, kTop, {0, -110}, {500, 70});
  title->setFontStyle(engine::FontStyle::Bold);
  Caption("Subtitle", canvas, "txtSubtitle", "FREE KICK CHALLENGE", 22, kTop, {0, -162}, {500, 32},
          engine::Color::FromBytes(190, 230, 200));
  MakeButton("Settings", canvas, "txtSettingsCaps", "SETTINGS", {1, 1}, {-102, -40}, {180, 48}, Colors::kQuiet,
             [m] { if (m) m->OnSettingsClick(); }, menu);

  auto* player = Box("Player", canvas, kTop, {0, -240}, {460, 76}, engine::Color::FromBytes(0, 0, 0, 70));
  auto* nameRect = Rect("UserName", player, {0, 0.5f}, {160, 12}, {300, 40});
  auto* userName = nameRect->gameObject()->AddComponent<engine::RichText>();
  userName->setFontSize(28);
  userName->setAlignment(engine::TextAnchor::MiddleLeft);
  userName->richText = false;  // a nickname is shown as typed, tags and all
  menu->userNameText = userName;
  // The value takes the place of {0}, so the label first reads "Best : 0".
  menu->best = Localization::WithValue(
      Caption("Best", player, "txtBest", "Best : {0}", 20, {0, 0.5f}, {160, -18}, {300, 28}, Colors::kPlay), "0");
  menu->best->setAlignment(engine::TextAnchor::MiddleLeft);
  MakeButton("EditName", player, "txtEdit", "EDIT", {1, 0.5f}, {-64, 0}, {100, 50}, Colors::kButton,
             [m] { if (m) m->OpenNameChangePopup(); }, menu);

  BuildTeamPicker(canvas, menu);

  // The bottom buttons stand on the banner: lifted by its height when the menu shows.
  menu->btn = MakeButton("Play", canvas, "txtPlayCaps", "PLAY", kBottom, {0, 170}, {360, 100}, Colors::kPlay,
                         [m] { if (m) m->Play(); }, menu, Colors::kDarkText);
  // Play writes "Loading" into its label.
  Localization::AlsoShows(menu->btn->GetComponentInChildren<Localization::LocalizedText>(true),
                          {{"txtLoading", "Loading"}});
  // Two 170-wide buttons centred at -95 and 95 span -180 to 180, the width of Play above, with 20
  // between them.
  auto* leaderboard = MakeButton("Leaderboard", canvas, "txtLeaderboardCaps", "LEADERBOARD", kBottom, {-95, 44},
                                 {170, 64}, Colors::kButton, [m] { if (m) m->Leaderboard(); }, menu);
  auto* exit = MakeButton("Exit", canvas, "txtExit", "EXIT", kBottom, {95, 44}, {170, 64}, Colors::kQuiet,
                          [m] { if (m) m->exit(); }, menu);
  // A new button in the bottom group belongs in this list too, or it would stay behind when the
  // others are lifted.
  for (engine::Component* part : std::initializer_list<engine::Component*>{menu->btn.get(), leaderboard, exit})
    part->gameObject()->AddComponent<StandardModule::AdPanel>();

  // The panels follow the buttons, so their shades lie over them and catch the presses.
  BuildSettings(canvas, menu);
  BuildWinnerPanel(canvas, menu);
  // This must come first: the next line copies the pointer, and an unset one would leave the popup
  // without its notice.
  menu->noInternetTemplate = NoInternetTemplate();
  menu->nameChangePopupTemplate = NameChangePopupTemplate(menu->noInternetTemplate);
  menu->leaderboardTemplate =
      std::make_shared<engine::GameObjectTemplate>("UI/Leaderboard", [] { return BuildLeaderboardScreen(nullptr); });
  // Created last, so that it stands above the panels made before it.
  Toast::Create(canvas, {{"txtNameUpdated", "Successfully updated username!"},
                        {"txtPickAnotherName", "Please Pick Another Username!"}});
}
