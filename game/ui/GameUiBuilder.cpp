/*
 * Builds the in-game interface in code. BuildGameUi creates the UIController first and hands it to
 * the canvas builders, which store in it the widgets that are updated later. Most buttons reach
 * the controller through UIController::Instance at click time, not through the reference used
 * while building. Each canvas gets a sorting order that decides what covers what, and screens not
 * needed at the start are created inactive. Parts at the foot of the screen are wrapped in
 * AboveBanner to make room for the ad banner. The game controller comes last, when the widgets it
 * refers to exist.
 */
#include "game/ui/GameUiBuilder.h"

#include <functional>
#include <string>

#include "engagement/ads/AdPanel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/media/AnimatedImagePlayer.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/GameController.h"
#include "game/dayscore/TodayHighScoreController.h"
#include "game/leaderboard/LeaderboardScreen.h"
#include "game/lives/LivesController.h"
#include "game/replay/Recorder.h"
#include "game/sound/BallSound.h"
#include "game/ui/BottomBar.h"
#include "game/ui/CanvasGameContinue.h"
#include "game/ui/CanvasGameOver.h"
#include "game/ui/CanvasGameplay.h"
#include "game/ui/Close.h"
#include "game/ui/GameUI.h"
#include "game/ui/GoalText.h"
#include "game/ui/NewBehaviourScript.h"
#include "game/ui/RadialProgress.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/UIController.h"
#include "game/ui/continuegame.h"
#include "localization/LocalizedLabel.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

// The look of the screens.
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kMuted{0.78f, 0.84f, 0.92f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.18f, 1};
constexpr Color kPanel{0.05f, 0.09f, 0.2f, 1};
constexpr Color kBand{0.07f, 0.11f, 0.24f, 1};
constexpr Color kBandDeep{0.03f, 0.06f, 0.14f, 1};
// Black at 0.65 lets 35% of what lies behind show through.
constexpr Color kDim{0, 0, 0, 0.65f};
constexpr Color kGreen{0.13f, 0.66f, 0.33f, 1};
constexpr Color kBlue{0.16f, 0.4f, 0.85f, 1};
constexpr Color kRed{0.82f, 0.22f, 0.24f, 1};
constexpr Color kGrey{0.3f, 0.34f, 0.42f, 1};

// Anchors are fractions of the parent, x from the left and y from the bottom, so {0.5, 1} is the
// middle of the top edge. Offsets are added to that point: at kTop, {0, -24} means 24 below the
// edge.
const Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};
const Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0};

namespace build = engine::uibuild;
using build::Fill;

using screen_parts::Caption;
using screen_parts::Label;
using screen_parts::MakeButton;
using screen_parts::Node;

// A key and its English.
struct Tagged {
  std::string key, text;
};

engine::Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Color color) {
  return Fill(Node(name, parent, anchor, pos, size), color);
}

// A part at the foot of a screen: lifted by the banner's height when its
// screen first shows, so the banner covers none of it. Its position is the one
// it would have without a banner.
template <class T>
T* AboveBanner(T* part) {
  // Hands back the part it was given, with its type, so a call can wrap the expression that builds
  // a Button, an Image or a RectTransform and the result can still be used as one.
  part->gameObject()->template AddComponent<StandardModule::AdPanel>();
  return part;
}

// Calls into the scene's UI controller when it is still there.
std::function<void()> OnUi(void (*action)(UIController&)) {
  // The action is a plain function pointer, so a lambda passed here can't capture anything;
  // whatever it needs has to come from the UIController it receives.
  return [action] {
    if (UIController::Instance) action(*UIController::Instance);
  };
}

// Higher orders are drawn over lower ones: gameplay 10, controls 11, goal screen 25, overlay 30,
// continue and game over 40, menu 45, high scores 46, banner 50, toasts 60. A new canvas has to
// find its place in this row. The active flag is applied before the caller adds children, so a
// canvas made with false is hidden while it is being filled.
GameObject* CanvasObject(const std::string& name, int sortingOrder, bool active) {
  GameObject* go = engine::Canvas::Create(name, sortingOrder)->gameObject();
  go->SetActive(active);
  return go;
}

// A popup over the screens with a title, a body and a close button.
GameObject* Popup(Transform* parent, const std::string& name, const Tagged& title, const Tagged& body) {
  RectTransform* root = build::Stretched(name, parent);
  screen_parts::DrawAbove(root->gameObject());
  Fill(root, kDim, true);
  engine::Image* panel = Panel(name + " Panel", root, kCenter, {}, {460, 600}, kPanel);
  Transform* p = panel->transform();
  Caption("Title", p, title.key, title.text, 34, kGold, kTop, {0, -24}, {420, 50}, true);
  Caption("Body", p, body.key, body.text, 24, kInk, kTop, {0, -90}, {400, 420}, false, TextAnchor::UpperCenter);
  // Close sits on the root and not on the panel, because its OnClick destroys the object it
  // belongs to: that takes the dim, the panel and the button away together. The button keeps a
  // checked Ref instead of the raw pointer, so a click that comes after the popup has gone does
  // nothing.
  auto* close = root->gameObject()->AddComponent<Close>();
  engine::Ref<Close> closeRef(close);
  MakeButton("Close Button", p, "txtClose", "CLOSE", 26, kGrey, kBottom, {0, 24}, {220, 60}, [closeRef] {
    if (closeRef) closeRef->OnClick();
  });
  return root->gameObject();
}

// Has the shape of a template: BuildGameUi stores the function itself in topBarTemplate, and each
// call makes a new bar under the parent it is given.
GameObject* TopBar(Transform* parent) {
  RectTransform* bar = Node("TopBar", parent, kTop, {}, {540, 64});
  Fill(bar, kBand);
  Label("Title", bar, "DOREDAZI", 30, kGold, kCenter, {}, {240, 50}, true);
  MakeButton("Menu Button", bar, "txtMenu", "MENU", 20, kGrey, {0, 0.5f}, {10, 0}, {100, 44},
             OnUi([](UIController& ui) { ui.ShowMainMenu(); }));
  MakeButton("Leaderboard Button", bar, "txtRanks", "RANKS", 20, kBlue, {1, 0.5f}, {-10, 0}, {100, 44},
             OnUi([](UIController& ui) { ui.ShowLeaderboard(); }));
  return bar->gameObject();
}

// Widgets that other controllers need: BuildGameUi passes ftue to the GameController and timerText
// to the LivesController.
struct Hud {
  engine::Ref<engine::GameObject> ftue;
  engine::Ref<engine::RichText> timerText;
};

// Fills the gameplay canvas and stores its widgets in ui. The zeros in the labels are starting
// texts; CanvasGameplay writes the best score, the lives and the day's best when it is enabled.
Hud BuildGameplay(UIController& ui) {
  GameObject* canvas = CanvasObject("CanvasGameplay", 10, true);
  canvas->AddComponent<CanvasGameplay>();
  canvas->AddComponent<GameUI>();
  Transform* c = canvas->transform();
  ui.canvasSinglePlayerGameplay = canvas;

  // The score panel: opaque, so that it reads the same over sky, stands or
  // goal, and short enough to leave the crossbar and the pitch flag in view;
  // the keeper's title is its bottom row.
  engine::Image* board = Panel("Scoreboard", c, kTop, {0, -68}, {520, 134}, kBand);
  Transform* b = board->transform();
  ui.flagImage = Panel("Flag", b, kTopLeft, {12, -12}, {72, 48}, kInk);
  Label("Lives Icon", b, "\u2665", 26, kRed, kTopLeft, {92, -12}, {30, 30}, true);
  ui.numLivesText = Label("Lives", b, "0", 26, kInk, kTopLeft, {122, -12}, {50, 30}, true, TextAnchor::MiddleLeft);
  Hud hud;
  // The countdown's minutes and seconds show as they are; "Full" follows the language.
  hud.timerText = Localization::WrittenByCode(Caption("Lives Timer", b, "txtFull", "Full", 18, kMuted, kTopLeft,
                                                      {92, -44}, {96, 24}, false, TextAnchor::MiddleLeft));
  Caption("Goals Caption", b, "txtGoals", "GOALS", 18, kMuted, kTop, {0, -4}, {200, 24});
  // Made directly as an engine::Text and not through the Label helper, so the bold style needs a
  // call of its own.
  auto* score = build::Label<engine::Text>(Node("Score", b, kTop, {0, -24}, {200, 66}), "0", 60, kInk);
  score->setFontStyle(engine::FontStyle::Bold);
  ui.currentScoreText = score;
  Caption("Best Caption", b, "txtBestCaps", "BEST", 16, kMuted, kTopRight, {-12, -6}, {150, 22}, false,
          TextAnchor::MiddleRight);
  ui.highScoreText = Label("Best", b, "0", 26, kGold, kTopRight, {-12, -26}, {120, 30}, true, TextAnchor::MiddleRight);
  Caption("Today Caption", b, "txtTodaysBest", "TODAY'S BEST", 16, kMuted, kTopRight, {-12, -54}, {150, 22}, false,
          TextAnchor::MiddleRight);
  ui.todayHighScoreText =
      Label("Today", b, "0", 24, kInk, kTopRight, {-12, -74}, {120, 28}, true, TextAnchor::MiddleRight);
  // The row takes the lowest 32 of the board's 134, which leaves 102 above it. The day's best
  // starts 74 down and is 28 high, so it ends exactly there; a taller row or label would make the
  // two overlap.
  engine::Image* titleRow = Panel("Keeper Row", b, kBottom, {}, {520, 32}, kBandDeep);
  // The label starts as Rookie, and the other titles are listed with their keys so that each
  // follows the language once it is written. A new title needs its pair added here as well.
  ui.goalkeeperLevelText = Localization::AlsoShows(
      Caption("Keeper Title", titleRow->transform(), "txtGKRookie", "Goalkeeper: Rookie", 22, kGold, kCenter, {},
              {500, 32}, true),
      {{"txtGKPro", "Goalkeeper: Pro"},
       {"txtGKVeteran", "Goalkeeper: Veteran"},
       {"txtGKAllStar", "Goalkeeper: All Star"},
       {"txtGKBallonDor", "Goalkeeper: Ballon d'Or"},
       {"txtGKHallOfFame", "Goalkeeper: Hall of Fame"}});

  // The bottom rows stand on the banner: the lives buttons share the lowest
  // row with the control canvas's "NEW BALL" at its right.
  engine::Button* advance =
      AboveBanner(MakeButton("Advance Button", c, "txtSkipToGoal7", "\u25B6 SKIP TO GOAL 7", 28, kGreen, kBottom,
                             {0, 110}, {380, 76}, OnUi([](UIController& u) { u.OnAdvanceButtonClicked(); })));
  // A child of the button, so the note shows and hides with it and only the button has to be
  // stored.
  Caption("Advance Note", advance->transform(), "txtWatchVideo", "watch a video", 18, kInk, kBottom, {0, 4},
          {300, 22});
  advance->gameObject()->SetActive(false);
  ui.advanceRewardedBtn = advance->gameObject();

  RectTransform* social = AboveBanner(Node("Social", c, kBottomLeft, {10, 20}, {372, 64}));
  // On a notched screen this makes the row 140 high instead of 64. The buttons are anchored to the
  // row's middle height and have a fixed size, so they stay 60 high and centred in the taller row.
  social->gameObject()->AddComponent<BottomBar>();
  // The three buttons are anchored to the left, centre and right of a row 372 wide. Together they
  // take 3 x 118 = 354, which leaves two gaps of 9; a wider button would close them.
  ui.ThreeLivesIG = MakeButton("ThreeLives.ig", social, "+3 \u2665\nInstagram", 19, Color{0.76f, 0.21f, 0.55f, 1},
                               {0, 0.5f}, {0, 0}, {118, 60}, OnUi([](UIController& u) { u.openInstagram(); }))
                        ->gameObject();
  ui.ThreeLivesTT = MakeButton("ThreeLives.tt", social, "+3 \u2665\nTikTok", 19, Color{0.1f, 0.1f, 0.12f, 1}, kCenter,
                               {}, {118, 60}, OnUi([](UIController& u) { u.openTikTok(); }))
                        ->gameObject();
  ui.ThreeLivesFB = MakeButton("ThreeLives.fb", social, "+3 \u2665\nFacebook", 19, Color{0.23f, 0.35f, 0.6f, 1},
                               {1, 0.5f}, {0, 0}, {118, 60}, OnUi([](UIController& u) { u.openFacebook(); }))
                        ->gameObject();

  engine::Image* hint = AboveBanner(Panel("FTUE", c, kBottom, {0, 210}, {440, 90}, kBand));
  Caption("Hint", hint->transform(), "txtSwipeHint", "Swipe up on the ball to shoot!\nSlide sideways to curl it", 24,
          kInk, kCenter, {}, {420, 80});
  // Hidden here and handed out through the Hud, so that the GameController holds the hint as its
  // FTUE.
  hint->gameObject()->SetActive(false);
  hud.ftue = hint->gameObject();

  // Separate from the large GOAL! banner of BuildBanner: this one belongs to the gameplay canvas
  // and is reached through ui.goalEffect.
  RectTransform* effect = Node("Goal Effect", c, kCenter, {0, 40}, {400, 120});
  Caption("Caption", effect, "txtGoalBanner", "GOAL!", 80, kGold, kCenter, {}, {400, 120}, true);
  effect->gameObject()->SetActive(false);
  ui.goalEffect = effect->gameObject();

  // The ring is its own loading bar: RadialProgress sits on the same object as the Filled image it
  // is given, so hiding that object puts away both.
  engine::Image* ring = Panel("Load Ball", c, kCenter, {0, -120}, {90, 90}, kGold);
  ring->setType(engine::Image::Type::Filled);
  auto* spinner = ring->gameObject()->AddComponent<RadialProgress>();
  spinner->LoadingBar = ring;
  spinner->speed = 100;
  ring->gameObject()->SetActive(false);
  ui.loadBall = ring->gameObject();
  return hud;
}

// The button has a canvas of its own, one order above the gameplay canvas, so it can be shown or
// hidden without the HUD.
void BuildControls(UIController& ui) {
  GameObject* canvas = CanvasObject("CanvasControl", 11, true);
  ui.canvasControl = canvas;
  // Down in the corner beside the lives buttons, clear of the goal in every view.
  AboveBanner(MakeButton("New Ball", canvas->transform(), "txtNewBall", "NEW BALL", 18, kGrey, kBottomRight, {-10, 22},
                         {140, 60}, [] {
    // Goes to the GameController directly, not through OnUi. The instance is looked up on the
    // click because BuildGameUi creates that controller only after this button.
    if (GameController::Instance) GameController::Instance->OnClick_NewTurnRandomPosition();
  }));
}

// The animator plays GOAL and MISS from any state; each clip shows the
// banner at its start and hides it at its end.
std::shared_ptr<engine::AnimatorController> BannerController() {
  auto controller = engine::AnimatorController::Create("GoalText");
  controller->AddParameter("GOAL", engine::AnimatorControllerParameterType::Trigger);
  controller->AddParameter("MISS", engine::AnimatorControllerParameterType::Trigger);
  auto& layer = controller->AddLayer("Base");
  layer.AddState("Idle", engine::AnimationClip::Create("Idle", 1, true));
  // GOAL and MISS each name a trigger, a state and a clip at once, so the strings here must match
  // the parameters added above.
  for (const char* kind : {"GOAL", "MISS"}) {
    const std::string name = kind;
    auto clip = engine::AnimationClip::Create(name, 1.2f, false);
    // The banner is up for 1.15 of the clip's 1.2 seconds. Hiding it 0.05 before the end lets the
    // event fire before the exit transition returns to Idle.
    clip->AddEvent(0, name == "GOAL" ? "ShowGoal" : "ShowMiss").AddEvent(1.15f, "HideBanner");
    layer.AddState(name, clip).AddTransition("Idle").AtExitTime(1);
    auto& any = layer.AddAnyStateTransition(name).When(name, engine::AnimatorConditionMode::If);
    // Lets a second goal during the GOAL clip start it again from the beginning, so the banner
    // gets its full time once more.
    any.canTransitionToSelf = true;
  }
  // Idle has no events, so nothing is shown until a trigger is set.
  layer.defaultState = "Idle";
  return controller;
}

void BuildBanner() {
  // Over the continue screen's dim, so that a MISS reads as clearly as a GOAL.
  GameObject* canvas = CanvasObject("GoalTextCanvas", 50, true);
  RectTransform* root = build::Stretched("GoalText", canvas->transform());
  // The part that is shown and hidden is a child of the root. GoalText and the animator sit on the
  // root, so they stay active and can still react while the container is off.
  RectTransform* container = Node("Display", root, kCenter, {0, 140}, {540, 160});
  auto* banner = root->gameObject()->AddComponent<GoalText>();
  banner->DisplayContainer = container->gameObject();
  // The animation writes GOAL! or MISS; each follows the language.
  banner->bannerText = Localization::AlsoShows(
      Caption("Banner", container, "txtGoalBanner", "GOAL!", 112, kGold, kCenter, {}, {540, 160}, true),
      {{"txtMissBanner", "MISS"}});
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->setRuntimeAnimatorController(BannerController());
  banner->GoalAnim = animator;
}

// The panel is centred at -170 and 430 high, so its top edge lies at 45; the banner's container,
// centred at 140 and 160 high, ends at 60. That leaves 15 between them, to be kept when either is
// moved or resized.
void BuildGoalScreen(UIController& ui) {
  GameObject* canvas = CanvasObject("CanvasGoalScreen", 25, false);
  ui.canvasGoalScreen = canvas;
  // Below the GOAL! banner, so the banner stays whole while the screen is up.
  engine::Image* panel = Panel("Goal Panel", canvas->transform(), kCenter, {0, -170}, {440, 430}, kPanel);
  Transform* p = panel->transform();
  // The game writes "Level " and the score: the number is kept, the word translated.
  ui.levelCompleteText = Localization::WithValue(
      Caption("Level", p, "txtLevel", "Level {0}", 44, kGold, kTop, {0, -18}, {400, 56}, true), "0");
  // The box shows the goal's last frame, then the replay playing.
  engine::Button* thumb = MakeButton("Replay Thumbnail", p, "", 1, kInk, kTop, {0, -86}, {190, 190}, {});
  thumb->gameObject()->AddComponent<NewBehaviourScript>();
  ui.replayBtn = thumb;
  // The player draws into the thumbnail button's own image, so the still frame and the replay
  // share one box.
  auto* preview = thumb->gameObject()->AddComponent<engine::AnimatedImagePlayer>();
  preview->target = thumb->GetComponent<engine::Image>();
  // Relies on BuildGameUi having set replayRecorder before this builder runs; with no recorder the
  // preview is made but stays unconnected.
  if (ui.replayRecorder) ui.replayRecorder->AnimatedImage = preview;
  // Words are passed with a key and their English text, while symbols such as this one are passed
  // without a key, as they need no translation.
  ui.replayPlayBtn = MakeButton("Play Replay", thumb->transform(), "\u25B6", 64, Color{0, 0, 0, 0.35f}, kCenter, {},
                                {110, 110}, OnUi([](UIController& u) { u.StartReplay(); }));
  ui.closeReplayWindow = MakeButton("Close Replay", p, "\u2715", 26, kGrey, kTopRight, {-10, -10}, {48, 48},
                                    OnUi([](UIController& u) { u.CloseReplay(); }));
  engine::Image* bar = Panel("Replay Progress", p, kTop, {0, -290}, {300, 14}, kGreen);
  // A Filled image draws only the fraction given by its fill amount: 0 leaves the bar empty, and
  // 0.5 would show 150 of its 300.
  bar->setType(engine::Image::Type::Filled);
  bar->setFillMethod(engine::FillMethod::Horizontal);
  bar->setFillAmount(0);
  bar->gameObject()->SetActive(false);
  ui.progress = bar;
  ui.shareText = Caption("Share Caption", p, "txtShareGoal", "Share your goal!", 24, kInk, kBottom, {0, 88}, {400, 30});
  MakeButton("Share Button", p, "txtShare", "SHARE", 28, kBlue, kBottom, {0, 18}, {240, 64},
             OnUi([](UIController& u) { u.OnShareButtonClicked(); }));
}

void BuildContinue(UIController& ui) {
  GameObject* canvas = CanvasObject("CanvasGameContinue", 40, false);
  // The dim is created before the panel so that it lies behind it; the game-over and menu canvases
  // keep the same order.
  Fill(build::Stretched("Dim", canvas->transform()), kDim, true);
  auto* screen = canvas->AddComponent<CanvasGameContinue>();
  // Below the MISS banner, which shows as the screen opens.
  engine::Image* panel = Panel("Continue Panel", canvas->transform(), kCenter, {0, -150}, {440, 440}, kPanel);
  Transform* p = panel->transform();
  Caption("Title", p, "txtContinueQuestion", "CONTINUE?", 48, kInk, kTop, {0, -24}, {400, 60}, true);
  // Starts empty because CanvasGameContinue::Update writes it while the countdown runs. Seconds
  // are cut to whole numbers, so 2.98 left shows as 2.
  screen->countdownText = Label("Countdown", p, "", 130, kGold, kCenter, {0, 20}, {200, 150}, true);
  auto* caption = p->gameObject()->AddComponent<continuegame>();
  caption->continueBtnSubText = Localization::WrittenByCode(
      Caption("Lives Caption", p, "txtUnlimitedLives", "UNLIMITED LIVES", 26, kGreen, kBottom, {0, 90}, {400, 34}, true));
  Caption("Tap Hint", p, "txtTapToContinue", "Tap anywhere to continue", 22, kMuted, kBottom, {0, 40}, {400, 30});
  screen->continuePanel = panel->gameObject();
  ui.canvasContinueScreen = canvas;
}

void BuildGameOver(UIController& ui) {
  GameObject* canvas = CanvasObject("CanvasGameOver", 40, false);
  Fill(build::Stretched("Dim", canvas->transform()), kDim, true);
  auto* screen = canvas->AddComponent<CanvasGameOver>();
  engine::Image* panel = Panel("Game Over Panel", canvas->transform(), kCenter, {0, 20}, {480, 700}, kPanel);
  Transform* p = panel->transform();
  Caption("Title", p, "txtGameOver", "GAME OVER", 54, kRed, kTop, {0, -24}, {440, 64}, true);
  // Used twice: the UI controller keeps it, and BuildGameUi also gives it to the GameController as
  // flagGameOverCanvas.
  ui.flagPostGame = Panel("Flag", p, kTop, {0, -100}, {120, 80}, kInk);
  // The figures stand in two columns centred 110 to either side of the middle. At 200 wide they
  // cover -210 to -10 and 10 to 210, inside a panel that reaches 240 each way.
  Caption("Score Caption", p, "txtScore", "SCORE", 22, kMuted, kTop, {-110, -200}, {200, 28});
  ui.currentScoreTextGameOver = Label("Score", p, "0", 64, kInk, kTop, {-110, -228}, {200, 72}, true);
  Caption("Best Caption", p, "txtBestCaps", "BEST", 22, kMuted, kTop, {110, -200}, {200, 28});
  ui.highScoreTextGameOver = Label("Best", p, "0", 64, kGold, kTop, {110, -228}, {200, 72}, true);
  Caption("Today Caption", p, "txtTodaysBest", "TODAY'S BEST", 22, kMuted, kTop, {-110, -316}, {200, 28});
  ui.todayHighScoreTextGameOver = Label("Today", p, "0", 40, kInk, kTop, {-110, -344}, {200, 48}, true);
  Caption("Team Caption", p, "txtForYourTeam", "FOR YOUR TEAM", 22, kMuted, kTop, {110, -316}, {200, 28});
  ui.additionalCountryScoreTextGameOver = Label("Team Goals", p, "+0", 40, kGreen, kTop, {110, -344}, {200, 48}, true);

  // One node holds the three buttons, so they can be shown or hidden together through
  // postGameOptions. The rows start at 0, 84 and 160 with heights of 72, 64 and 64: gaps of 12,
  // ending at 224 of the 230 available.
  RectTransform* options = Node("Post Game Options", p, kBottom, {0, 20}, {440, 230});
  MakeButton("Restart Button", options, "txtPlayAgain", "PLAY AGAIN", 32, kGreen, kTop, {}, {400, 72},
             OnUi([](UIController& u) { u.StartSinglePlayerGame(true); }));
  engine::Button* team = MakeButton("Change Team Button", options, "txtChangeTeam", "CHANGE TEAM", 26, kBlue, kTop, {0, -84},
                                    {400, 64}, OnUi([](UIController& u) { u.ChangeTeam(); }));
  ui.flagPostGameButton = Panel("Flag", team->transform(), {0, 0.5f}, {14, 0}, {54, 36}, kInk);
  MakeButton("Leaderboard Button", options, "txtCountryRanks", "COUNTRY RANKS", 24, kGrey, kTop, {0, -160}, {400, 64},
             OnUi([](UIController& u) { u.ShowLeaderboard(); }));
  ui.postGameOptions = options->gameObject();
  // CanvasGameOver switches this panel on each time the canvas is enabled, so it must be set
  // before the first game over.
  screen->gameOverPanel = panel->gameObject();
  ui.canvasSingleplayerGameOver = canvas;
}

void BuildMenu(UIController& ui) {
  GameObject* canvas = CanvasObject("CanvasMenu", 45, false);
  Fill(build::Stretched("Dim", canvas->transform()), kDim, true);
  Transform* p = Panel("Menu Panel", canvas->transform(), kCenter, {}, {420, 420}, kPanel)->transform();
  Caption("Title", p, "txtPaused", "PAUSED", 46, kInk, kTop, {0, -24}, {380, 56}, true);
  MakeButton("Play Button", p, "txtPlayCaps", "PLAY", 32, kGreen, kTop, {0, -110}, {320, 70},
             OnUi([](UIController& u) { u.StartMatch(); }));
  // ui.hiscores is assigned only at the end of this function. That order works because the lambda
  // reads the field when the button is clicked, not when it is made.
  MakeButton("High Scores Button", p, "txtHighScores", "HIGH SCORES", 26, kBlue, kTop, {0, -200}, {320, 62},
             OnUi([](UIController& u) { u.OpenCanvas(u.hiscores.get()); }));
  MakeButton("Change Team Button", p, "txtChangeTeam", "CHANGE TEAM", 26, kGrey, kTop, {0, -280}, {320, 62},
             OnUi([](UIController& u) { u.ChangeTeam(); }));
  ui.canvasMenu = canvas;

  // One order above the menu, so the scores cover it when both are up.
  GameObject* scores = CanvasObject("HiScores", 46, false);
  Transform* s = Panel("High Scores Panel", scores->transform(), kCenter, {}, {420, 300}, kPanel)->transform();
  Caption("Title", s, "txtHighScores", "HIGH SCORES", 36, kGold, kTop, {0, -20}, {380, 50}, true);
  MakeButton("Leaderboard Button", s, "txtCountryRanks", "COUNTRY RANKS", 24, kBlue, kTop, {0, -100}, {300, 60},
             OnUi([](UIController& u) { u.ShowLeaderboard(); }));
  MakeButton("Close Button", s, "txtClose", "CLOSE", 24, kGrey, kBottom, {0, 20}, {200, 56},
             OnUi([](UIController& u) { u.CloseCanvas(u.hiscores.get()); }));
  ui.hiscores = scores;
}

// The strip that toasts are shown in; hidden until a message comes.
void BuildToastStrip() {
  // The canvas stays active and only the strip is switched off, so showing a toast means
  // activating the strip. Order 60 puts it over the other canvases built here.
  GameObject* canvas = CanvasObject("ToastCanvas", 60, true);
  engine::Image* strip = AboveBanner(Panel("Toast", canvas->transform(), kBottomLeft, {10, 22}, {360, 48}, kBand));
  Label("Message", strip->transform(), "", 22, kInk, kCenter, {}, {340, 44});
  strip->gameObject()->SetActive(false);
}

std::shared_ptr<engine::AudioClip> Clip(const char* path) { return engine::Resources::Load<engine::AudioClip>(path); }

}  // namespace

// The order matters: the UIController and its recorder must exist before the builders run, since
// BuildGoalScreen reads replayRecorder, and the Hud must be returned before its widgets can be
// passed on.
void BuildGameUi() {
  GameObject* uiObject = GameObject::Create("UIController");
  auto* ui = uiObject->AddComponent<UIController>();
  auto* recorder = GameObject::Create("Replay Recorder")->AddComponent<Assets::GifAssets::GifReplay::Recorder>();
  GameObject* replayCamera = GameObject::Find("ReplayCamera");
  // A scene without an object named ReplayCamera records through the main camera.
  recorder->Camera = replayCamera ? replayCamera->GetComponent<engine::Camera>() : engine::Camera::main();
  ui->replayRecorder = recorder;
  GameObject::Create("TodayHighScoreController")->AddComponent<TodayHighScoreController>();
  auto* lives = GameObject::Create("LivesController")->AddComponent<LivesController>();

  Hud hud = BuildGameplay(*ui);
  BuildControls(*ui);
  BuildBanner();
  BuildGoalScreen(*ui);
  BuildContinue(*ui);
  BuildGameOver(*ui);
  BuildMenu(*ui);
  GameObject* overlay = CanvasObject("ScreenOverlay", 30, true);
  ui->screenOverlay = overlay;
  // Templates are functions, so nothing of them is built yet. Each call makes a fresh copy under
  // the parent it gets, which suits the popup, whose close button destroys it.
  ui->topBarTemplate = TopBar;
  ui->leaderboardTemplate = BuildLeaderboardScreen;
  ui->noInternetTemplate = [](Transform* parent) {
    return Popup(parent, "No Internet", {"txtNoInternetCaps", "NO INTERNET"},
                 {"txtConnectForLeaderboard", "Connect to the internet to see the country leaderboard."});
  };
  BuildToastStrip();

  // Can't be set where the LivesController is created, because the label comes from BuildGameplay.
  lives->timerText = hud.timerText;

  GameObject* sound = GameObject::Create("BallSound");
  // Added before BallSound, so the object already has a source when that component arrives.
  sound->AddComponent<engine::AudioSource>();
  auto* ballSound = sound->AddComponent<BallSound>();
  ballSound->shoot = Clip("Sound/shoot");
  ballSound->ballHitGK = Clip("Sound/goalkeeper_catch");
  ballSound->goal = Clip("Sound/ball_hit_goal_signal");
  ballSound->goalExtra = Clip("Sound/ball_hit_goal_extra_signal");
  ballSound->crowdGoal = Clip("Sound/crowd_goal");
  ballSound->crowdMiss = Clip("Sound/crowd_out");

  // The fields below are set after AddComponent returns, so code that runs inside that call can't
  // count on them.
  auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
  game->FTUE = hud.ftue;
  game->flagGameCanvas = ui->flagImage;
  game->flagGameOverCanvas = ui->flagPostGame;
}
