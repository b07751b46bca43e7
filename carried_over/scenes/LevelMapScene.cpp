/*
 * Builds a test scene for the level map windows: a world menu with a scrolling list, a settings
 * window and a confirm window, laid over a drawn map. Helpers create each window's objects and
 * wire them into the fields of its component, since no prefab does it here. The world list needs
 * its template before any world is added, so the worlds go in after WorldList returns. The
 * settings and confirm windows start hidden, and a tool bar at the bottom brings each window up.
 */
#include "carried_over/levelmap/DemoButton.h"
#include "carried_over/levelmap/SettingsWindow.h"
#include "carried_over/levelmap/UIConfirmWindow.h"
#include "carried_over/levelmap/WorldButton.h"
#include "carried_over/levelmap/WorldScrollView.h"
#include "carried_over/levelmap/WorldWindow.h"
#include "carried_over/scenes/CarriedOverScenes.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/MenuWidgets.h"

namespace carried_over::scenes {
namespace {

using namespace MenuWidgets;
using namespace Assets::Plugins::SmartLevelsMap::Scripts;
using engine::Color;
using engine::Transform;
using engine::Vector2;

// Anchors are fractions of the parent, with y running upwards, so offsets from kTop are negative
// to move down into the panel and offsets from kBottom are positive to move up.
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kBottom{0.5f, 0};
constexpr Color kMap = Color::FromBytes(92, 156, 110);
constexpr Color kWood = Color::FromBytes(96, 62, 38);
constexpr Color kParchment = Color::FromBytes(246, 232, 198);
constexpr Color kInk = Color::FromBytes(60, 40, 24);
constexpr Color kAmber = Color::FromBytes(236, 164, 48);
// Most of these windows' buttons do nothing of their own.
const auto kNothing = [] {};

// The worlds of the list: a tour of countries, each with its flag.
struct World {
  const char* name;
  const char* levels;
  const char* icon;  // nullptr: the shadow stays
} const kWorlds[] = {
    {"Brazil", "Levels 1-20", "Country/Brazil"},     {"Japan", "Levels 21-40", "Country/Japan"},
    {"Morocco", "Levels 41-60", "Country/Morocco"},  {"Mexico", "Levels 61-80", "Country/Mexico"},
    {"Denmark", "Levels 81-100", "Country/Denmark"}, {"Mystery", "Levels 101-121", nullptr},
};

// The decorated map the windows sit over: paths of level stones.
void Backdrop(Transform* canvas) {
  for (int i = 0; i < 14; ++i) {
    // Multiplying by 73 and wrapping at 400 scatters the stones sideways without random numbers,
    // so the map looks the same on every run. Stone 1 stands at (-127, 304); stone 6 gives 438,
    // which wraps to 38, and stands at (-162, 24).
    float x = -200 + static_cast<float>((i * 73) % 400);
    float y = 360 - static_cast<float>(i) * 56;
    Box("Stone" + std::to_string(i), canvas, kCentre, {x, y}, {34, 34}, Color::FromBytes(226, 210, 160, 200));
  }
}

// Gives the windows' texts one ink colour; ConfirmButton recolours its label afterwards because it
// sits on a strong background.
engine::Text* PanelLabel(const std::string& name, Transform* parent, const std::string& text, float size,
                         Vector2 anchor, Vector2 offset, Vector2 box) {
  return Label(name, parent, text, size, anchor, offset, box, kInk);
}

// The template every world button is copied from: icon and shadow, name,
// levels, stars and progress bar.
engine::GameObject* WorldButtonTemplate(Transform* content, WorldScrollView* list) {
  auto* rect = Box("Button_Template", content, kTop, {0, 0}, {420, 180}, kParchment);
  // The list's column layout reads this preferred height, so it has to agree with the height of
  // the box above.
  rect->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 180;
  auto* button = rect->gameObject()->AddComponent<WorldButton>();
  button->ScrollView = list;
  button->BackgroundImage = rect->gameObject();
  button->WorldIconShadow = Box("WorldIconShadow", rect, {0, 0.5f}, {80, 10}, {128, 96}, Color::FromBytes(0, 0, 0, 90))
                                ->gameObject();
  // The icon is an image of its own over the shadow box of the same place and size, so the shadow
  // can remain when a world has no icon.
  button->WorldIcon = Rect("WorldIcon", rect, {0, 0.5f}, {80, 10}, {128, 96})->gameObject()->AddComponent<engine::Image>();
  button->ButtonText = PanelLabel("ButtonText", rect, "", 30, {0, 1}, {270, -46}, {240, 44});
  button->ButtonText->setFontStyle(engine::FontStyle::Bold);
  button->ButtonText->setAlignment(engine::TextAnchor::MiddleLeft);
  button->InfoText = PanelLabel("InfoText", rect, "", 20, {0, 1}, {270, -86}, {240, 30});
  button->InfoText->setAlignment(engine::TextAnchor::MiddleLeft);
  button->LevelText = PanelLabel("LevelText", rect, "0 / 20 stars", 18, {0, 0}, {80, 30}, {140, 28});
  auto* bar = Box("ProgressBar", rect, {0, 0}, {300, 30}, {220, 18}, Color::FromBytes(180, 160, 120));
  button->ProgressBar = bar->gameObject();
  button->ProgressBarBackground = bar;
  // The fill hangs from the left edge of the bar and starts with no width, which stands for zero
  // progress. Its height of 18 matches the bar, whose full width is 220.
  auto* fill = engine::uibuild::Anchored("ProgressBarPerecent", bar, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 18});
  engine::uibuild::Fill(fill, kAmber);
  button->ProgressBarPerecent = fill;
  button->Lock = Box("Lock", rect, {1, 1}, {-30, -30}, {36, 36}, Color::FromBytes(70, 70, 80))->gameObject();
  button->Lock->SetActive(false);
  // Only copies should appear in the list, so the template is switched off once all its parts are
  // wired.
  rect->gameObject()->SetActive(false);
  return rect->gameObject();
}

WorldScrollView* WorldList(Transform* panel) {
  auto* viewport = Box("Viewport", panel, kTop, {0, -360}, {440, 430}, Color::FromBytes(120, 84, 52));
  // Cuts the rows off at the viewport's edges; without it, worlds scrolled out of the window would
  // be drawn over the rest of the menu.
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  auto* content = engine::uibuild::Anchored("Content", viewport, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  // Stretches the content across the viewport: with anchors at 0 and 1 and a width of 0, it is as
  // wide as its parent. Both vertical anchors are 1, which holds the content to the top edge so
  // that the list begins with its first row.
  content->setAnchorMin({0, 1});
  content->setAnchorMax({1, 1});
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->padding = {10, 10, 5, 5};
  column->spacing = 10;
  // Rows keep their preferred height instead of sharing out spare room in the column.
  column->childForceExpandHeight = false;
  auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;

  auto* list = panel->gameObject()->AddComponent<WorldScrollView>();
  // This field takes the scrolled content that holds the rows, not the ScrollRect or its viewport.
  list->ScrollView = content;
  // The template lives inside the content, beside the rows copied from it, and keeps a pointer
  // back to the list.
  list->Button_Template = WorldButtonTemplate(content, list);
  return list;
}

// Builds the settings window around fixed sample statistics and returns it hidden; the component
// is on the cover, so hiding that object hides the shade and the panel together.
SettingsWindow* Settings(Transform* canvas) {
  auto* shade = Cover("SettingsWindow", canvas, Colors::kShade);
  auto* settings = shade->gameObject()->AddComponent<SettingsWindow>();
  auto* panel = Box("Panel", shade, kCentre, {0, 20}, {440, 640}, kParchment);
  auto* title = PanelLabel("Title", panel, "Settings", 34, kTop, {0, -44}, {400, 48});
  title->setFontStyle(engine::FontStyle::Bold);
  settings->GamesWon = PanelLabel("GamesWon", panel, "Games won: 12", 22, kTop, {0, -104}, {380, 32});
  settings->GamesPlayed = PanelLabel("GamesPlayed", panel, "Games played: 30", 22, kTop, {0, -138}, {380, 32});
  settings->BestTime = PanelLabel("BestTime", panel, "Best time: 2:41", 22, kTop, {0, -172}, {380, 32});
  struct Entry {
    const char* name;
    const char* label;
    // Names the window's field that the loop fills, so creating a button and storing it stay in
    // one row of the table.
    engine::Ref<engine::Button> SettingsWindow::*field;
  } entries[] = {{"ButtonNewGame", "NEW GAME", &SettingsWindow::ButtonNewGame},
                 {"ButtonResume", "RESUME", &SettingsWindow::ButtonResume},
                 {"ButtonShareApp", "SHARE APP", &SettingsWindow::ButtonShareApp},
                 {"ButtonPrivacy", "PRIVACY POLICY", &SettingsWindow::ButtonPrivacy},
                 {"ButtonClose", "CLOSE", &SettingsWindow::ButtonClose}};
  // The buttons step down by 76, from -250 to -554. The last one ends at -584, still inside the
  // panel's height of 640.
  float y = -250;
  for (const Entry& e : entries) {
    settings->*e.field = MakeButton(e.name, panel, e.label, kTop, {0, y}, {300, 60}, kWood, kNothing, settings);
    y -= 76;
  }
  // Has to follow the loop, which is what fills ButtonPrivacy.
  settings->PrivacyPolicy = engine::RectTransform::Of(settings->ButtonPrivacy->gameObject());
  shade->gameObject()->SetActive(false);
  return settings;
}

// Positions a button by its distance from the panel's middle: at -90 and 90, two buttons 150 wide
// leave a gap of 30 between them.
DemoButton* ConfirmButton(const std::string& name, Transform* panel, const std::string& label, float x, Color color) {
  auto* rect = Box(name, panel, kBottom, {x, 60}, {150, 64}, color);
  PanelLabel("Text", rect, label, 26, kCentre, {0, 0}, {150, 64})->setColor(Colors::kText);
  return rect->gameObject()->AddComponent<DemoButton>();
}

UIConfirmWindow* Confirm(Transform* canvas) {
  auto* shade = Cover("UIConfirmWindow", canvas, Colors::kShade);
  auto* panel = Box("Panel", shade, kCentre, {0, 0}, {420, 260}, kParchment);
  PanelLabel("Question", panel, "Play level 12?", 30, kTop, {0, -60}, {380, 44});
  PanelLabel("Detail", panel, "Brazil - 2 stars so far", 20, kTop, {0, -100}, {380, 30});
  auto* window = shade->gameObject()->AddComponent<UIConfirmWindow>();
  // Must agree with the level written into the question above, which is fixed text.
  window->SelectedLevelNumber = 12;
  window->YesButton = ConfirmButton("YesButton", panel, "YES", -90, Color::FromBytes(62, 140, 74));
  window->NoButton = ConfirmButton("NoButton", panel, "NO", 90, Color::FromBytes(170, 70, 60));
  window->SetActive(false);
  return window;
}

}  // namespace

// Creates things from back to front: the map, the menu, the two covering windows and last the tool
// bar, because later siblings are drawn over earlier ones. Moving the tool bar up would put it
// under the windows' shades.
void BuildLevelMapScene() {
  Transform* canvas = TestSceneCanvas("Level map", kMap);
  Backdrop(canvas);

  auto* menu = Box("WorldMenu", canvas, kCentre, {0, 10}, {480, 780}, kWood);
  auto* window = menu->gameObject()->AddComponent<WorldWindow>();
  window->MenuGameObject = menu->gameObject();
  window->LabelHeader = Label("LabelHeader", menu, "WORLDS", 40, kTop, {0, -52}, {440, 56}, kParchment);
  window->LabelHeader->setFontStyle(engine::FontStyle::Bold);
  window->LabelMain = Label("LabelMain", menu, "Choose a world to continue your journey", 20, kTop, {0, -104}, {440, 32},
                            Color::FromBytes(236, 214, 170));
  WorldScrollView* list = WorldList(menu);
  window->WorldScrollView = list;
  window->ButtonResume = MakeButton("ButtonResume", menu, "RESUME", kBottom, {-110, 160}, {200, 64}, kAmber, kNothing,
                                    window, Colors::kDarkText);
  window->ButtonNewGame = MakeButton("ButtonNewGame", menu, "NEW GAME", kBottom, {110, 160}, {200, 64}, kParchment,
                                     kNothing, window, kInk);
  window->ButtonRestartGame = MakeButton("ButtonRestartGame", menu, "RESTART", kBottom, {-110, 76}, {200, 64},
                                         kParchment, kNothing, window, kInk);
  window->ButtonToggleSound = MakeButton("ButtonToggleSound", menu, "SOUND", kBottom, {110, 76}, {200, 64},
                                         kParchment, kNothing, window, kInk);
  window->Sound = window->ButtonToggleSound->gameObject();
  // Each world is numbered one past the list's current button count. A world without an icon, such
  // as Mystery, passes an empty optional rather than a null string.
  for (const World& w : kWorlds)
    list->AddButton(w.name, w.levels, list->totalButtons + 1,
                    w.icon ? std::optional<std::string>(w.icon) : std::nullopt);

  SettingsWindow* settings = Settings(canvas);
  window->Settings = settings;
  UIConfirmWindow* confirm = Confirm(canvas);

  // The test scene's own way to the windows that nothing else opens.
  engine::Ref<WorldWindow> w(window);
  // The handlers below run long after this function has returned, so they hold Refs and test them
  // before each use.
  engine::Ref<SettingsWindow> s(settings);
  engine::Ref<UIConfirmWindow> c(confirm);
  auto* tools = Box("TestTools", canvas, kBottom, {0, 34}, {540, 68}, Color::FromBytes(0, 0, 0, 150));
  // Clears the settings and confirm windows away as it shows the menu, since either would
  // otherwise stay on top of it.
  MakeButton("ShowWorlds", tools, "WORLDS", {0.5f, 0.5f}, {-170, 0}, {150, 50}, Colors::kQuiet, [w, c] {
    if (w) w->HideSettings(), w->Show();
    if (c) c->SetActive(false);
  }, nullptr);
  MakeButton("ShowSettings", tools, "SETTINGS", {0.5f, 0.5f}, {0, 0}, {150, 50}, Colors::kQuiet, [s] {
    if (s) s->Show();
  }, nullptr);
  MakeButton("ShowConfirm", tools, "CONFIRM", {0.5f, 0.5f}, {170, 0}, {150, 50}, Colors::kQuiet, [c] {
    if (c) c->SetActive(true);
  }, nullptr);
}

}  // namespace carried_over::scenes
