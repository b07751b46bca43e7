/*
 * Builds the calendar screen's widget tree in code and then updates it on request. Build creates
 * the screen and the view on one panel, and the Build helpers fill in the references that both of
 * them, the tournament manager and the progress bar use later. Presses run from the buttons to
 * CalendarScreen handlers, while display changes come back through the view's overrides. Those
 * overrides look up each reference before use, so a widget that is gone is skipped.
 */
#include "engagement/daily/calendar/CalendarLayoutView.h"

#include <algorithm>

#include "engagement/EngagementUi.h"
#include "engagement/daily/calendar/CalendarProgressBar.h"
#include "engagement/daily/calendar/CalendarScreen.h"
#include "engine/ui/UiBuild.h"

namespace Standardmodules::VxDailyChallenge::Calendar {
namespace {

namespace ui = engagement_ui;
namespace build = engine::uibuild;
using engine::Vector2;

constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1};
// A cell plus a gap of 4 makes one step of the grid, so seven columns take 7 * 74 = 518 of the 540
// wide layout and six rows take 6 * 64 = 384.
constexpr float kCellWidth = 70, kCellHeight = 60, kColumn = 74, kRow = 64, kGridTop = -196;

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// A handler of the screen, dropped with it.
std::function<void()> On(CalendarScreen* screen, void (CalendarScreen::*handler)()) {
  // The screen is looked up again at each call, so a press after it is gone does nothing.
  return [self = engine::Ref<CalendarScreen>(screen), handler] {
    if (CalendarScreen* s = self.get()) (s->*handler)();
  };
}

// Creates one grid cell and stores it in the view under its index. Index 9 gives column 2 and row
// 1, hence x = 2 * 74 + 2 = 150 and y = -(64 + 2) = -66, where the 2 is half the gap and centres
// the cell in its step.
CellView* BuildCell(engine::Transform* grid, int index, CalendarScreen* screen, CalendarLayoutView* view) {
  const int column = index % 7, row = index / 7;
  engine::RectTransform* rect = ui::Node("Cell" + std::to_string(index), grid, kTopLeft,
                                         {column * kColumn + (kColumn - kCellWidth) / 2,
                                          -(row * kRow + (kRow - kCellHeight) / 2)},
                                         {kCellWidth, kCellHeight});
  // The halo reaches 4 units past the cell on each side and is created before the background, so
  // that only its rim shows.
  engine::RectTransform* haloRect = build::Stretched("Halo", rect);
  haloRect->setOffsetMin({-4, -4});
  haloRect->setOffsetMax({4, 4});
  build::Fill(haloRect, ui::kGold);
  engine::RectTransform* background = build::Stretched("bkg", rect);
  engine::Image* bkg = build::Fill(background, ui::kCell, true);
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = bkg;
  // The handler receives the grid position, not a day, because the same cell stands for different
  // dates from month to month.
  button->onClick.Add(
      [self = engine::Ref<CalendarScreen>(screen), index] {
        if (CalendarScreen* s = self.get()) s->OnCellClicked(index);
      },
      screen);
  engine::Text* date = build::Label<engine::Text>(build::Stretched("Date", rect), "", 24, ui::kInk);
  engine::RectTransform* medalRect =
      build::Anchored("Medal", rect, {1, 1}, {1, 1}, {-3, -3}, {22, 22});
  build::Label<engine::Text>(medalRect, "\u2605", 20, ui::kGold);
  auto* cell = rect->gameObject()->AddComponent<CellView>();
  // CellView works on these parts, so each one has to be assigned here before the view's cell
  // operations can have an effect.
  cell->dateText = date;
  cell->bkg = bkg;
  cell->halo = haloRect->gameObject();
  cell->medal = medalRect->gameObject();
  view->cellObjects[static_cast<size_t>(index)] = rect->gameObject();
  view->cellViews[static_cast<size_t>(index)] = cell;
  return cell;
}

// Makes a hidden, full-size dimmed layer with a centred box in it, and returns the layer. Showing
// or hiding that object switches the whole popup.
engine::GameObject* Popup(const std::string& name, engine::Transform* parent, Vector2 size) {
  engine::RectTransform* dim = build::Stretched(name, parent);
  build::Fill(dim, ui::kDim, true);
  engine::RectTransform* box = ui::Node("Box", dim, kCentre, {0, 0}, size);
  build::Fill(box, ui::kPanel, true);
  dim->gameObject()->SetActive(false);
  return dim->gameObject();
}

// Relies on Popup creating the box as the layer's first child. A child inserted before it would
// receive the popup's content instead, and an object without children must not be passed.
engine::Transform* BoxOf(engine::GameObject* popup) { return popup->transform()->children().front(); }

// Adds the two tabs and the month's ranking panel. The tabs hang from the parent rather than from
// the panel, so they remain usable when ShowRankingPanel hides the panel.
void BuildRanking(engine::Transform* parent, CalendarScreen* screen, CalendarLayoutView* view) {
  engine::RectTransform* tabs = ui::Node("RankingTabs", parent, kTop, {0, -736}, {500, 44});
  ui::Button("MonthTab", tabs, "MONTH", ui::kBlue, {0, 0.5f}, {0, 0}, {245, 44},
             On(screen, &CalendarScreen::OnMonthRankingTab), screen);
  ui::Button("TournamentTab", tabs, "TOURNAMENT", ui::kGrey, {1, 0.5f}, {0, 0}, {245, 44},
             On(screen, &CalendarScreen::OnTournamentTab), screen);

  engine::RectTransform* panel = ui::Node("RankingPanel", parent, kTop, {0, -788}, {500, 156});
  build::Fill(panel, ui::kPanel, true);
  view->rankingPanel = panel->gameObject();
  view->rankingName = ui::Label("Name", panel, "", 24, ui::kInk, kTopLeft, {16, -10}, {300, 34},
                                engine::TextAnchor::MiddleLeft);
  view->rankingProgress = ui::Label("Progress", panel, "0/0", 22, ui::kGold, kTopRight, {-16, -10}, {160, 34},
                                    engine::TextAnchor::MiddleRight);
  engine::RectTransform* track = ui::Node("Track", panel, kTop, {0, -54}, {468, 12});
  build::Fill(track, ui::kCell);
  engine::RectTransform* fillRect = build::Stretched("Fill", track);
  engine::Image* fill = build::Fill(fillRect, ui::kGold);
  // The fill keeps its full stretched size, and only the drawn share changes through the fill
  // amount, which ShowRankingPanel sets from 0 to 1.
  fill->setType(engine::Image::Type::Filled);
  fill->setFillMethod(engine::FillMethod::Horizontal);
  fill->setFillAmount(0);
  view->rankingFill = fill;
  ui::Button("Medals", panel, "MEDALS", ui::kGreen, {0, 0}, {16, 16}, {150, 52},
             On(screen, &CalendarScreen::OnMedalInfo), screen);
  ui::Button("EditName", panel, "NAME", ui::kBlue, {0.5f, 0}, {0, 16}, {150, 52},
             On(screen, &CalendarScreen::OnEditName), screen);
  ui::Button("Collection", panel, "COLLECTION", ui::kGrey, {1, 0}, {-16, 16}, {150, 52},
             On(screen, &CalendarScreen::OnCollection), screen);
}

// Builds the tournament panel over the calendar area: a headline, a summary, 31 day lines and two
// buttons. The manager gets the lines and buttons, while the view keeps the summary, which
// InitTournamentManager writes itself.
void BuildTournament(engine::Transform* parent, CalendarScreen* screen, CalendarLayoutView* view) {
  engine::RectTransform* panel = ui::Node("TournamentPanel", parent, kTop, {0, -150}, {500, 574});
  // Alpha is forced to 1, so that the grid underneath does not show through the panel.
  build::Fill(panel, {ui::kPanel.r, ui::kPanel.g, ui::kPanel.b, 1}, true);
  view->tournamentPanel = panel->gameObject();
  auto* manager = panel->gameObject()->AddComponent<TournamentManager>();
  view->tournamentManager = manager;
  manager->headLine = ui::Label("HeadLine", panel, "", 28, ui::kGold, kTop, {0, -30}, {460, 40});
  view->tournamentSummary = ui::Label("Summary", panel, "", 20, ui::kMuted, kTop, {0, -64}, {460, 28});
  for (int i = 0; i < 31; ++i) {
    // Lines run down in columns of 12, 12 and 7. Index 30 lands in column 2, row 6, at x = 24 +
    // 320 = 344 and y = -96 - 204 = -300, and its right edge at 494 still fits the 500 wide panel.
    const int column = i / 12, row = i % 12;
    engine::RectTransform* line = ui::Node("Line" + std::to_string(i), panel, kTopLeft,
                                           {24 + column * 160.0f, -96 - row * 34.0f}, {150, 30});
    auto* initer = line->gameObject()->AddComponent<ResultTextLineIniter>();
    initer->firstText = ui::Label("First", line, "", 18, ui::kInk, {0, 0.5f}, {0, 0}, {90, 30},
                                  engine::TextAnchor::MiddleLeft);
    initer->secondText = ui::Label("Second", line, "", 18, ui::kGold, {1, 0.5f}, {-22, 0}, {50, 30});
    engine::RectTransform* cup = ui::Node("Cup", line, {1, 0.5f}, {-8, 0}, {18, 24});
    build::Label<engine::Text>(cup, "\u2605", 18, ui::kGold);
    initer->cupMark = cup->gameObject();
    // The order matters: line positions 0 to 30 match the day indexes of a Ranking.
    manager->lines.push_back(initer);
  }
  // Creates a button whose image, label and click component are all handed to its initer. The
  // label starts empty, because the caption is not fixed at build time.
  auto resultButton = [&](const std::string& name, Vector2 anchor, Vector2 pos) {
    engine::RectTransform* rect = ui::Node(name, panel, anchor, pos, {200, 60});
    auto* initer = rect->gameObject()->AddComponent<ResultButtonIniter>();
    initer->image = build::Fill(rect, ui::kGreen, true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = initer->image;
    initer->button = button;
    initer->label = build::Label<engine::Text>(build::Stretched("Label", rect), "", 24, ui::kInk);
    return initer;
  };
  manager->backButton = resultButton("Back", {0.5f, 0}, {-110, 44});
  manager->playButton = resultButton("Play", {0.5f, 0}, {110, 44});
  // Going back is the same action as pressing the month tab, and play is the same as the
  // calendar's own play button, so each pair shares one handler.
  manager->onBack = On(screen, &CalendarScreen::OnMonthRankingTab);
  manager->onPlay = On(screen, &CalendarScreen::OnPlayClicked);
  // Stays hidden until InitTournamentManager is called with `shown` true.
  panel->gameObject()->SetActive(false);
}

// Builds the bar of completed days, its counter and one marker to copy from. The counter hangs
// from the parent beside the bar, so resizing the fill does not move it.
void BuildProgressBar(engine::Transform* parent) {
  engine::RectTransform* bar = ui::Node("ProgressBar", parent, kTop, {-46, -704}, {380, 16});
  build::Fill(bar, ui::kCell);
  auto* progress = bar->gameObject()->AddComponent<CalendarProgressBar>();
  progress->background = bar;
  // Both anchors sit at the left edge, so the width in the size delta is the real width and the
  // fill grows to the right from 0.
  engine::RectTransform* fill = build::Anchored("Fill", bar, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 16});
  build::Fill(fill, ui::kGreen);
  progress->fill = fill;
  progress->text = ui::Label("Count", parent, "", 22, ui::kInk, kTop, {218, -697}, {70, 30});
  // The last entry takes the length of the shown month as its day, so its 0 is never used as a day
  // number.
  progress->milestones = {{7, false, ui::kGrey}, {14, false, {0.8f, 0.5f, 0.25f, 1}}, {21, false, {0.78f, 0.8f, 0.84f, 1}},
                          {0, true, ui::kGold}};
  engine::RectTransform* marker = ui::Node("Milestone", bar, {0, 0.5f}, {0, 0}, {30, 30});
  auto* milestone = marker->gameObject()->AddComponent<CalendarProgressMilestone>();
  milestone->icon = build::Fill(ui::Node("Icon", marker, kCentre, {0, 0}, {26, 26}), ui::kGold);
  milestone->dayText = build::Label<engine::Text>(build::Stretched("Day", marker), "", 16, ui::kDark);
  // This marker is only a pattern: CalendarProgressBar copies it for each milestone and activates
  // the copies.
  marker->gameObject()->SetActive(false);
  progress->milestoneTemplate = marker->gameObject();
}

// Adds the medal message, the name editor and the medal collection, all hidden at first. Their
// parts are stored in the screen, not in the view, so the screen opens, fills and closes them
// directly.
void BuildPopups(engine::Transform* root, CalendarScreen* screen) {
  engine::GameObject* medal = Popup("MedalPopup", root, {420, 240});
  screen->medalPopup = medal;
  screen->medalPopupText = ui::Label("Text", BoxOf(medal), "", 24, ui::kInk, kTop, {0, -40}, {380, 90});
  ui::Button("Ok", BoxOf(medal), "Ok", ui::kGreen, {0.5f, 0}, {0, 44}, {180, 60}, On(screen, &CalendarScreen::OnMedalOk),
             screen);

  engine::GameObject* editor = Popup("NameEditor", root, {440, 300});
  screen->nameEditor = editor;
  ui::Label("Title", BoxOf(editor), "Your name", 26, ui::kInk, kTop, {0, -32}, {400, 40});
  screen->editName = ui::Field("Name", BoxOf(editor), "Letters and digits", kTop, {0, -100}, {380, 56}, 16);
  screen->nameHint = ui::Label("Hint", BoxOf(editor), "Letters and digits only", 18, ui::kRed, kTop, {0, -148},
                               {380, 26});
  // The hint starts hidden, apart from the editor itself, so opening the editor does not show it.
  screen->nameHint->gameObject()->SetActive(false);
  ui::Button("Cancel", BoxOf(editor), "Cancel", ui::kGrey, {0.5f, 0}, {-100, 44}, {170, 60},
             On(screen, &CalendarScreen::OnCancelName), screen);
  ui::Button("Save", BoxOf(editor), "Save", ui::kGreen, {0.5f, 0}, {100, 44}, {170, 60},
             On(screen, &CalendarScreen::OnSaveName), screen);

  engine::GameObject* collectionView = Popup("CollectionView", root, {480, 440});
  screen->collectionView = collectionView;
  engine::Transform* box = BoxOf(collectionView);
  ui::Label("Title", box, "MEDAL COLLECTION", 26, ui::kGold, kTop, {0, -32}, {440, 40});
  auto* collection = box->gameObject()->AddComponent<CollectionWindowScreen>();
  for (size_t i = 0; i < CollectionWindowScreen::kMonths; ++i) {
    // Three medals per row, centred on x = 0. Slot 4 has column 1 and row 1, which gives x = 0 and
    // y = -120 - 130 = -250. The row must come from the integer division before the cast, or the
    // slots of a row would step downwards.
    const float x = (static_cast<float>(i % 3) - 1) * 140, y = -120 - static_cast<float>(i / 3) * 130;
    CollectionWindowScreen::Slot slot;
    engine::RectTransform* medalRect = ui::Node("Medal" + std::to_string(i), box, kTop, {x, y}, {90, 80});
    slot.medal = build::Label<engine::Text>(medalRect, "\u2605", 72, ui::kGold);
    slot.monthText =
        ui::Label("Month" + std::to_string(i), box, "", 20, ui::kInk, kTop, {x, y - 56}, {130, 28});
    // Slots are pushed in reading order, left to right and then down, so a slot's index also tells
    // its place on screen.
    collection->slots.push_back(slot);
  }
  collection->emptyText = ui::Label("Empty", box, "No month played yet", 22, ui::kMuted, kTop, {0, -180}, {400, 40});
  screen->collection = collection;
  ui::Button("Return", box, "Return to Callendar", ui::kBlue, {0.5f, 0}, {0, 44}, {300, 60},
             On(screen, &CalendarScreen::OnReturnToCalendar), screen);
}

}  // namespace

// The common guard of the CellView operations: an index outside 0 to 41 or a cell that is gone
// gives null, and the callers then do nothing or return a neutral answer.
CellView* CalendarLayoutView::Cell(int cell) const {
  if (cell < 0 || cell >= kCells) return nullptr;
  return cellViews[static_cast<size_t>(cell)].get();
}

// The screen and this view are components of the same object, so hiding it deactivates them along
// with the widgets. The popups hang from the root and are not affected.
void CalendarLayoutView::ShowMainPanel(bool calendarPanel) { SetShown(mainPanel, calendarPanel); }

void CalendarLayoutView::InitView() { HideAllCells(); }

// Clears each cell's parts as well as switching the cell off, so that one activated for another
// month does not bring back its old marks.
void CalendarLayoutView::HideAllCells() {
  for (int i = 0; i < kCells; ++i) {
    CellViewHideComponents(i);
    CellObjSetActive(i, false);
  }
}

void CalendarLayoutView::CellObjSetActive(int cell, bool active) {
  if (cell >= 0 && cell < kCells) SetShown(cellObjects[static_cast<size_t>(cell)], active);
}

void CalendarLayoutView::CellViewHideComponents(int cell) {
  if (CellView* c = Cell(cell)) c->HideComponents();
}

void CalendarLayoutView::CellViewSetDate(int cell, int day) {
  if (CellView* c = Cell(cell)) c->SetDate(day);
}

void CalendarLayoutView::CellViewSetActiveCell(int cell, bool playable) {
  if (CellView* c = Cell(cell)) c->SetActiveCell(playable);
}

void CalendarLayoutView::CellViewUpdateSprite(int cell, bool solved) {
  if (CellView* c = Cell(cell)) c->UpdateSprite(solved);
}

void CalendarLayoutView::CellViewAnimateGoldMedal(int cell) {
  if (CellView* c = Cell(cell)) c->AnimateGoldMedal();
}

void CalendarLayoutView::CellViewShowHalo(int cell, bool shown) {
  if (CellView* c = Cell(cell)) c->ShowHalo(shown);
}

// A missing cell counts as not active.
bool CalendarLayoutView::CellViewIsActiveCell(int cell) {
  CellView* c = Cell(cell);
  return c && c->isActiveCell;
}

// Returns 0 for a missing cell, which is no valid day, so callers can tell it from a date.
int CalendarLayoutView::CellViewGetDate(int cell) {
  CellView* c = Cell(cell);
  return c ? c->date : 0;
}

void CalendarLayoutView::ShowMonthYear(const std::string& month, int year) {
  if (auto* title = monthTitle.get()) title->setText(month + " " + std::to_string(year));
}

void CalendarLayoutView::ShowArrows(bool previous, bool next) {
  SetShown(previousArrow, previous);
  SetShown(nextArrow, next);
}

// The texts and the fill are updated even when the panel is being hidden. With 12 of 30 medals the
// text is "12/30" and the fill 0.4; a total of 0, as for a month not in the list, gives an empty
// fill instead of a division by zero.
void CalendarLayoutView::ShowRankingPanel(bool shown, const CalendarInfoData& info, const std::string& name) {
  SetShown(rankingPanel, shown);
  if (auto* text = rankingName.get()) text->setText(name);
  if (auto* text = rankingProgress.get()) text->setText(std::to_string(info.earn) + "/" + std::to_string(info.total));
  if (auto* fill = rankingFill.get())
    fill->setFillAmount(info.total > 0 ? static_cast<float>(info.earn) / static_cast<float>(info.total) : 0);
}

// Switches the panel and writes the summary over all months, such as "2 months, 40 medals". An
// empty list gives "0 months, 0 medals". The day lines are left alone; InitTournamentRecord
// supplies them.
void CalendarLayoutView::InitTournamentManager(bool shown, const std::vector<CalendarMonthData>& data) {
  SetShown(tournamentPanel, shown);
  int earned = 0;
  for (const CalendarMonthData& month : data) earned += month.earn;
  if (auto* summary = tournamentSummary.get())
    summary->setText(std::to_string(data.size()) + (data.size() == 1 ? " month, " : " months, ") +
                     std::to_string(earned) + " medals");
}

void CalendarLayoutView::InitTournamentRecord(int month, int year, const CalendarIOManager::Ranking& ranking,
                                              bool selectedDayWon) {
  if (auto* manager = tournamentManager.get()) manager->Init(month, year, ranking, selectedDayWon);
}

// Creates the whole tree without a parent and returns its root. The screen and view components
// come first, because the handlers and helpers below need pointers to both.
engine::GameObject* CalendarLayoutView::Build() {
  engine::RectTransform* root = engine::RectTransform::Create("Calendar", nullptr);
  root->Stretch();
  build::Fill(root, {0.04f, 0.07f, 0.16f, 1}, true);
  engine::RectTransform* main = build::Stretched("CalendarPanel", root);
  auto* screen = main->gameObject()->AddComponent<CalendarScreen>();
  auto* view = main->gameObject()->AddComponent<CalendarLayoutView>();
  screen->view = view;
  view->mainPanel = main->gameObject();

  ui::Label("Title", main, "DAILY CHALLENGE", 32, ui::kGold, kTop, {0, -34}, {440, 48});
  ui::Button("Close", main, "X", ui::kRed, kTopRight, {-34, -34}, {52, 52}, On(screen, &CalendarScreen::OnCloseClicked),
             screen);
  view->monthTitle = ui::Label("Month", main, "", 28, ui::kInk, kTop, {0, -102}, {340, 44});
  view->previousArrow = ui::Button("Previous", main, "<", ui::kBlue, kTopLeft, {50, -102}, {64, 52},
                                   On(screen, &CalendarScreen::OnPreviousMonth), screen)
                            ->gameObject();
  view->nextArrow = ui::Button("Next", main, ">", ui::kBlue, kTopRight, {-50, -102}, {64, 52},
                               On(screen, &CalendarScreen::OnNextMonth), screen)
                        ->gameObject();
  static const char* kWeekdays[] = {"S", "M", "T", "W", "T", "F", "S"};
  // The grid holds the weekday letters as well as the cells; the letters are placed 30 units above
  // its top edge, so they move with it.
  engine::RectTransform* grid = ui::Node("Grid", main, kTop, {0, kGridTop}, {7 * kColumn, 6 * kRow});
  for (int d = 0; d < 7; ++d)
    ui::Label(std::string("Weekday") + std::to_string(d), grid, kWeekdays[d], 20, ui::kMuted, kTopLeft,
              {d * kColumn, 30}, {kColumn, 28});
  for (int i = 0; i < kCells; ++i) BuildCell(grid, i, screen, view);

  // The solved and unsolved stars share one position, and so do the play and check buttons below.
  // The screen keeps a reference to each, since only one of a pair can sensibly be visible at a
  // time.
  screen->selectedDateText = ui::Label("SelectedDate", main, "", 24, ui::kInk, kTop, {-24, -588}, {300, 36});
  engine::RectTransform* solved = ui::Node("Solved", main, kTop, {150, -586}, {40, 40});
  build::Label<engine::Text>(solved, "\u2605", 32, ui::kGold);
  screen->solvedIconForSelectedDate = solved->gameObject();
  engine::RectTransform* unsolved = ui::Node("Unsolved", main, kTop, {150, -586}, {40, 40});
  build::Label<engine::Text>(unsolved, "\u2606", 32, ui::kMuted);
  screen->unSolvedIconForSelectedDate = unsolved->gameObject();
  screen->playButton = ui::Button("Play", main, "PLAY", ui::kGreen, kTop, {0, -630}, {220, 52},
                                  On(screen, &CalendarScreen::OnPlayClicked), screen)
                           ->gameObject();
  screen->checkButton = ui::Button("Check", main, "CHECK", ui::kBlue, kTop, {0, -630}, {220, 52},
                                   On(screen, &CalendarScreen::OnCheckClicked), screen)
                            ->gameObject();
  BuildProgressBar(main);
  BuildRanking(main, screen, view);
  // Comes after the grid and the progress bar, so that the panel lies over them.
  BuildTournament(main, screen, view);
  // The popups go last and under the root, so that their dimmed layers cover the complete calendar
  // panel.
  BuildPopups(root, screen);
  return root->gameObject();
}

}  // namespace Standardmodules::VxDailyChallenge::Calendar
