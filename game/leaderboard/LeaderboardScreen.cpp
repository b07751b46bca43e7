/*
 * Builds the whole leaderboard screen as a tree of objects: a dim cover, a panel with title and
 * column headings, a masked scrolling list, a notice and a close button. The tree is made while
 * its root is inactive, and the controller on the root is handed the list, the row template and
 * the notice along the way. Switching the root on comes last because that runs the controller's
 * OnEnable, which refreshes the list through those references.
 */
#include "game/leaderboard/LeaderboardScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "game/leaderboard/LeaderboardEntryPrefab.h"
#include "game/leaderboard/LeaderboardPrefabController.h"
#include "game/ui/Close.h"
#include "game/ui/ScreenParts.h"

namespace {

namespace build = engine::uibuild;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

constexpr Color kInk{1, 1, 1, 1};
constexpr Color kMuted{0.72f, 0.79f, 0.9f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.18f, 1};
constexpr Color kSilver{0.8f, 0.83f, 0.88f, 1};
constexpr Color kBronze{0.86f, 0.55f, 0.3f, 1};
constexpr Color kPanel{0.05f, 0.09f, 0.2f, 0.97f};
constexpr Color kList{0, 0, 0, 0.25f};
constexpr Color kRow{0.1f, 0.16f, 0.32f, 1};
constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kGrey{0.3f, 0.34f, 0.42f, 1};
// Anchors as fractions of the parent, x from the left and y from the bottom, so offsets from kTop
// go down with negative numbers.
const Vector2 kTop{0.5f, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};

using screen_parts::Caption;
using screen_parts::Label;
using screen_parts::Node;

// The row every team's row is copied from: rank, flag, medal mark, goals.
LeaderboardEntryPrefab* RowTemplate(Transform* list, LeaderboardPrefabController* screen) {
  RectTransform* row = RectTransform::Create("Entry", list);
  row->setSizeDelta({0, 58});
  // The height stands both as the rect's size and as the preferred height that the column and its
  // fitter add up; change the two together.
  row->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = 58;
  build::Fill(row, kRow);
  auto* entry = row->gameObject()->AddComponent<LeaderboardEntryPrefab>();
  entry->leaderboardPrefabController = screen;
  entry->rankText = Label("Rank", row, "", 26, kInk, kLeft, {8, 0}, {56, 50}, true);
  // kInk is plain white, a tint that leaves the flag's own colours as they are.
  entry->flagImage = build::Fill(Node("Flag", row, kLeft, {76, 0}, {64, 48}), kInk);
  // The three stars share one spot and differ in colour, so two shown together would overlap.
  entry->firstPlaceSymbol = Label("First", row, "\u2605", 36, kGold, kLeft, {150, 0}, {44, 50})->gameObject();
  entry->secondPlaceSymbol = Label("Second", row, "\u2605", 36, kSilver, kLeft, {150, 0}, {44, 50})->gameObject();
  entry->thirdPlaceSymbol = Label("Third", row, "\u2605", 36, kBronze, kLeft, {150, 0}, {44, 50})->gameObject();
  entry->scoreText = Label("Goals", row, "", 28, kGold, kRight, {-16, 0}, {200, 50}, true, TextAnchor::MiddleRight);
  row->gameObject()->SetActive(false);
  return entry;
}

}  // namespace

engine::GameObject* BuildLeaderboardScreen(Transform* parent) {
  RectTransform* root = build::Stretched("Leaderboard", parent);
  engine::GameObject* screenObject = root->gameObject();
  screenObject->SetActive(false);  // comes up once it is whole
  screen_parts::DrawAbove(screenObject);
  build::Fill(root, kDim, true);
  auto* screen = screenObject->AddComponent<LeaderboardPrefabController>();

  RectTransform* panel = Node("Leaderboard Panel", root, kCenter, {}, {480, 800});
  build::Fill(panel, kPanel, true);
  Caption("Title", panel, "txtCountryLeaderboard", "COUNTRY LEADERBOARD", 32, kGold, kTop, {0, -18}, {450, 46}, true);
  Caption("Subtitle", panel, "txtGoalsThisMonth", "Goals for each team this month", 20, kMuted, kTop, {0, -62},
          {450, 28});
  RectTransform* header = Node("Header", panel, kTop, {0, -98}, {440, 26});
  Caption("Rank", header, "txtRank", "RANK", 16, kMuted, kLeft, {8, 0}, {66, 26});
  Caption("Team", header, "txtTeamHeader", "TEAM", 16, kMuted, kLeft, {76, 0}, {96, 26});
  Caption("Goals", header, "txtGoals", "GOALS", 16, kMuted, kRight, {-16, 0}, {120, 26}, false,
          TextAnchor::MiddleRight);

  RectTransform* view = Node("List", panel, kTop, {0, -130}, {440, 560});
  build::Fill(view, kList, true);  // takes the drags
  view->gameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  // Pinned along the top edge of the view with its pivot there, the content keeps the view's width
  // and grows downward as rows are added.
  RectTransform* content = build::Stretched("Entries", view, {0, 1}, {1, 1});
  content->setPivot({0.5f, 1});
  content->setSizeDelta({0, 0});
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // A row takes 58 plus 6 of spacing: ten rows need 6 + 580 + 54 + 6 = 646, more than the view's
  // 560, so the list then scrolls by up to 86.
  column->spacing = 6;
  column->padding = {6, 6, 6, 6};
  column->childForceExpandHeight = false;
  content->gameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  screen->leaderboardEntryContainer = content->gameObject();
  // The template lives inside the list it serves, so code that empties the container must spare
  // it.
  screen->copyPrefab = RowTemplate(content, screen);

  // The notice hangs from the view and not from the entries, so neither the column nor scrolling
  // moves it.
  engine::RichText* notice = Caption(
      "Notice", view, "txtNoGoalsYet",
      "No goals on the board this month yet.\n\nConnect to the internet to play for your team on the leaderboard!", 24,
      kInk, kCenter, {}, {400, 240});
  notice->gameObject()->SetActive(false);
  screen->internetNeededForLeaderboardParticipationPrefab = notice->gameObject();

  engine::Ref<Close> close(screenObject->AddComponent<Close>());
  screen_parts::MakeButton("Close Button", panel, "txtClose", "CLOSE", 26, kGrey, kBottom, {0, 22}, {220, 60}, [close] {
    if (close) close->OnClick();
  });

  screenObject->SetActive(true);
  return screenObject;
}
