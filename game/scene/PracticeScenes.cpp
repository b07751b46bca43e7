/*
 * Builds three practice scenes in code and registers their builders with the scene manager by
 * name. Each builder first makes the main world, because later steps need its keeper, then lays a
 * canvas over it and adds the object that runs the play. Small helpers place labels, buttons,
 * sliders and toggles; controls reach the game through references stored in component fields or
 * through click handlers that test a reference before using it. The demos start their next turn
 * from the finished-shot event, while the practice scene hands its score texts, level and result
 * panel to one match component.
 */
#include "game/scene/PracticeScenes.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "game/practice/DebugPanels.h"
#include "game/practice/DemoShooting.h"
#include "game/practice/SimpleMatchLogic.h"
#include "game/scene/MainWorld.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/GoalKeeperRecord.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/ShotReset.h"
#include "game/shooting/SwitchCamera.h"
#include "game/support/RunAfter.h"
#include "game/versus/PlayerHUD.h"
#include "game/versus/ProfileController.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

namespace build = engine::uibuild;

// Colour parts run from 0 to 1 with alpha last; kBand and kPanel stay below 1 so that the world
// shows faintly through them.
constexpr Color kInk{1, 1, 1, 1}, kMuted{0.78f, 0.84f, 0.92f, 1}, kGold{1.0f, 0.82f, 0.18f, 1};
constexpr Color kBand{0.03f, 0.06f, 0.14f, 0.85f}, kPanel{0.05f, 0.09f, 0.2f, 0.94f};
constexpr Color kGreen{0.13f, 0.66f, 0.33f, 1}, kBlue{0.16f, 0.4f, 0.85f, 1}, kGrey{0.3f, 0.34f, 0.42f, 1};
// Anchors are fractions of the parent, {0, 0} at the bottom left and {1, 1} at the top right.
// Since y grows upwards, items hung from the top need a negative y, and items on the right edge a
// negative x.
const Vector2 kTop{0.5f, 1}, kTopLeft{0, 1}, kTopRight{1, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0};
const Vector2 kBottomLeft{0, 0}, kBottomRight{1, 0};

// The one anchor goes in twice, so a position is an offset from that same corner or edge: {-10,
// 10} at kBottomRight is 10 in from the right and 10 up.
RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  return build::Anchored(name, parent, anchor, anchor, pos, size);
}

engine::Text* Label(const std::string& name, Transform* parent, const std::string& text, float size, Color color,
                    Vector2 anchor, Vector2 pos, Vector2 box, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  return build::Label<engine::Text>(Node(name, parent, anchor, pos, box), text, size, color, align);
}

// The caption is a child of the button with the button's own size, so it stays centred on it and
// moves with it.
engine::Button* Button(const std::string& name, Transform* parent, const std::string& caption, Color color,
                       Vector2 anchor, Vector2 pos, Vector2 size, std::function<void()> onClick) {
  RectTransform* rt = Node(name, parent, anchor, pos, size);
  engine::Button* button = build::MakeButton(rt, color, std::move(onClick));
  Label(name + " Caption", rt, caption, 20, kInk, kCenter, {}, size);
  return button;
}

// A horizontal slider: a track that takes presses, a fill and a handle.
engine::Slider* Slider(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, float min, float max,
                       float value) {
  RectTransform* rt = Node(name, parent, anchor, pos, {220, 22});
  build::Fill(rt, kGrey, true);
  RectTransform* fill = build::Stretched("Fill", rt);
  build::Fill(fill, kBlue);
  // At 30 high the handle stands out 4 above and 4 below the 22 high track.
  RectTransform* handle = Node("Handle", rt, {0, 0.5f}, {}, {14, 30});
  build::Fill(handle, kInk);
  auto* slider = rt->gameObject()->AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  // The range goes in before the value, so a start such as -20 is set against its own limits of
  // -35 to -16.5. Setting it without notifying keeps listeners from running while the scene is
  // still being built.
  slider->setMinValue(min);
  slider->setMaxValue(max);
  slider->SetValueWithoutNotify(value);
  return slider;
}

engine::Toggle* Toggle(const std::string& name, Transform* parent, Vector2 pos, bool on) {
  RectTransform* rt = Node(name, parent, kTopLeft, pos, {26, 26});
  build::Fill(rt, kGrey, true);
  // The mark covers the middle 60 percent of the box: 15.6 of its 26 units, with a margin of 5.2
  // on each side.
  RectTransform* check = build::Stretched("Check", rt, {0.2f, 0.2f}, {0.8f, 0.8f});
  auto* toggle = rt->gameObject()->AddComponent<engine::Toggle>();
  toggle->graphic = build::Fill(check, kGreen);
  toggle->SetIsOnWithoutNotify(on);
  return toggle;
}

// One row of a debug panel: a caption, a control at x 150, a value at x 380.
struct Rows {
  // The panel the rows hang from; their positions count from its top left corner.
  Transform* panel;
  float y = -50;
  // Returns the current row's y and moves on by 33, so successive calls give -50, -83, -116. Call
  // it once for each row and share the result between that row's items, or they end up on
  // different lines.
  float Next() {
    float at = y;
    y -= 33;
    return at;
  }
  engine::Text* Caption(const std::string& text, float at) {
    return Label(text, panel, text, 17, kMuted, kTopLeft, {12, at + 2}, {136, 26}, engine::TextAnchor::MiddleLeft);
  }
  engine::Text* Value(float at) {
    return Label("Value", panel, "", 17, kInk, kTopLeft, {380, at + 2}, {130, 26}, engine::TextAnchor::MiddleLeft);
  }
  // Fills two fields for the caller: the value text goes out through `shown`, the slider through
  // the return value. The slider is 220 wide from x 150, so it ends at 370, 10 short of the value
  // text.
  engine::Slider* SliderRow(const std::string& caption, float min, float max, float value, engine::Ref<engine::Text>& shown) {
    float at = Next();
    Caption(caption, at);
    shown = Value(at);
    return Slider(caption, panel, kTopLeft, {150, at - 2}, min, max, value);
  }
};

// The debug panels of the shooting components, behind a DEBUG button.
void BuildDebugPanels(Transform* canvas) {
  RectTransform* root = Node("Debug Panels", canvas, kCenter, {0, 10}, {520, 700});
  build::Fill(root, kPanel, true);
  Label("Title", root, "DEBUG", 26, kGold, kTop, {0, -10}, {300, 34});
  Rows rows{root};
  GameObject* host = root->gameObject();

  // All the debug components sit on the panel's own object, so hiding the panel deactivates them
  // together.
  auto* ball = host->AddComponent<ShootDebug>();
  ball->speedSlider = rows.SliderRow("Speed", 10, 40, 24, ball->speedText);
  ball->zSlider = rows.SliderRow("Ball z", -35, -16.5f, -20, ball->zText);
  ball->xSlider = rows.SliderRow("Ball x", -15, 15, 0, ball->xText);
  ball->limitSlider = rows.SliderRow("Control limit", 0, 10, 4, ball->limitText);

  auto* ai = host->AddComponent<ShootAIDebug>();
  // A row without a slider takes its y by hand and passes it to both the caption and the value.
  float at = rows.Next();
  rows.Caption("Curl range", at);
  ai->curveRangeText = rows.Value(at);
  ai->curveLevelSlider = rows.SliderRow("Curl level", 0, 1, 0, ai->curveLevelText);
  ai->difficultySlider = rows.SliderRow("Difficulty", 0, 1, 0.5f, ai->difficultyText);
  ai->directionSlider = rows.SliderRow("Direction", 0, 2, 2, ai->directionText);
  // Whole numbers limit the range of 0 to 2 to three stops: 0, 1 and 2.
  ai->directionSlider->setWholeNumbers(true);
  at = rows.Next();
  rows.Caption("Test shot", at);
  ai->testToggle = Toggle("Test Toggle", root, {150, at}, false);
  // The handler keeps a Ref instead of the raw pointer, so a press after the component is gone
  // does nothing.
  engine::Ref<ShootAIDebug> aiRef(ai);
  Button("Kick", root, "KICK", kGreen, kTopLeft, {380, at + 2}, {120, 30}, [aiRef] {
    if (aiRef) aiRef->Kick();
  });

  auto* keeper = host->AddComponent<GKDebug>();
  keeper->levelSlider = rows.SliderRow("Keeper level", 0, 1, 0, keeper->valueText);
  const float levelRow = rows.Next();
  rows.Caption("Keeper level #", levelRow);
  keeper->levelText = rows.Value(levelRow);
  keeper->predictSlider = rows.SliderRow("Prediction", 0, 4, 2, keeper->predictText);

  auto* dive = host->AddComponent<GKHorizontalFlyDebug>();
  dive->reachSlider = rows.SliderRow("Dive reach", 0, 2, 0.5f, dive->reachText);
  at = rows.Next();
  rows.Caption("Keeper by CPU", at);
  dive->aiControlToggle = Toggle("AI Toggle", root, {150, at}, true);
  engine::Ref<GKHorizontalFlyDebug> diveRef(dive);
  at = rows.Next();
  Button("Move Left", root, "\u25C0 MOVE", kGrey, kTopLeft, {12, at}, {150, 30}, [diveRef] {
    if (diveRef) diveRef->MoveLeft();
  });
  Button("Move Right", root, "MOVE \u25B6", kGrey, kTopLeft, {180, at}, {150, 30}, [diveRef] {
    if (diveRef) diveRef->MoveRight();
  });
  Button("Dive Kick", root, "KICK", kGreen, kTopLeft, {380, at}, {120, 30}, [diveRef] {
    if (diveRef) diveRef->Kick();
  });

  auto* record = host->AddComponent<RecordDebug>();
  engine::Ref<RecordDebug> recordRef(record);
  // This is the sixteenth row, at -50 - 15 * 33 = -545. A new row must still end above the CLOSE
  // button, whose top edge is 52 above the bottom of the 700 high panel.
  at = rows.Next();
  Button("Keeper Replay", root, "KEEPER REPLAY", kBlue, kTopLeft, {12, at}, {230, 30}, [recordRef] {
    if (recordRef) recordRef->Replay();
  });
  Button("Stop Replay", root, "STOP", kGrey, kTopLeft, {260, at}, {120, 30}, [recordRef] {
    if (recordRef) recordRef->Stop();
  });
  engine::Ref<GameObject> panel(host);
  Button("Close Debug", root, "CLOSE", kGrey, kBottom, {0, 12}, {200, 40}, [panel] {
    if (panel) panel->SetActive(false);
  });
  // Hidden only once everything is in place. The DEBUG button below hangs from the canvas and not
  // from the panel, so it stays usable while the panel is off and can bring it back.
  host->SetActive(false);
  Button("Debug Button", canvas, "DEBUG", kGrey, kBottomRight, {-10, 10}, {110, 44}, [panel] {
    if (panel) panel->SetActive(!panel->activeSelf());
  });
}

// One side of the versus display: flag, name, trophies and five marks.
PlayerHUD* BuildSide(Transform* canvas, bool player) {
  // Each side is 255 wide and 10 from its screen edge. Only the outer position is mirrored; the
  // contents are laid out from the left on both sides.
  RectTransform* root = Node(player ? "Player Side" : "Opponent Side", canvas, player ? kTopLeft : kTopRight,
                             {player ? 10.0f : -10.0f, -140}, {255, 92});
  build::Fill(root, kBand);
  // The side is switched off before its PlayerHUD is added, and BuildPractice switches it on once
  // an opponent has been generated.
  root->gameObject()->SetActive(false);
  auto* hud = root->gameObject()->AddComponent<PlayerHUD>();
  hud->isPlayer = player;
  hud->playerFlag = build::Fill(Node("Flag", root, kTopLeft, {8, -8}, {54, 36}), kGrey);
  hud->playerName = Label("Name", root, "", 18, kInk, kTopLeft, {70, -6}, {180, 24}, engine::TextAnchor::MiddleLeft);
  hud->playerTrophyCount =
      Label("Trophies", root, "", 16, kGold, kTopLeft, {70, -30}, {180, 20}, engine::TextAnchor::MiddleLeft);
  // Pointers to the five separate fields let the loop fill them by index: i = 0 sets playerShot1
  // and i = 4 sets playerShot5.
  engine::Ref<GameObject>* marks[] = {&hud->playerShot1, &hud->playerShot2, &hud->playerShot3, &hud->playerShot4,
                                      &hud->playerShot5};
  for (int i = 0; i < 5; ++i) {
    // Marks are 40 wide and 48 apart, at x 8, 56, 104, 152 and 200, so the last ends at 240 inside
    // the 255 wide side.
    engine::Image* mark = build::Fill(Node("Shot" + std::to_string(i + 1), root, kTopLeft,
                                           {8 + 48.0f * static_cast<float>(i), -56}, {40, 28}),
                                      kInk);
    mark->setType(engine::Image::Type::Filled);
    mark->setFillMethod(engine::FillMethod::Horizontal);
    *marks[i] = mark->gameObject();
  }
  return hud;
}

// The keeper's materials go see-through in the reverse view.
void DressReverseView(const MainWorld& world) {
  // Both come from the world, so this must run after BuildMainWorld; without either the view is
  // left as it is.
  if (!SwitchCamera::share || !world.keeper) return;
  std::vector<std::shared_ptr<engine::Material>> materials;
  // Collects each distinct material once, in the order the renderers come, inactive ones included.
  // Materials are compared by pointer: renderers using A, A, B, A give A and B, while two
  // equal-looking copies count as two.
  for (engine::Renderer* r : world.keeper->GetComponentsInChildren<engine::Renderer>(true))
    if (auto m = r->sharedMaterial(); m && std::find(materials.begin(), materials.end(), m) == materials.end())
      materials.push_back(m);
  std::shared_ptr<engine::Material>* slots[] = {&SwitchCamera::share->_matGK1, &SwitchCamera::share->_matGK2,
                                                &SwitchCamera::share->_matGK3};
  // Stops at the shorter of the two lists: with two materials _matGK3 keeps its value, and a
  // fourth material gets no slot.
  for (size_t i = 0; i < 3 && i < materials.size(); ++i) *slots[i] = materials[i];
}

// The scene's canvas with a title band; returns the band.
Transform* PracticeCanvas(const std::string& title) {
  // Callers that need the canvas itself take it as the parent of the returned band, so the band
  // must stay its direct child.
  engine::Canvas* canvas = engine::Canvas::Create("PracticeCanvas", 10);
  RectTransform* band = Node("Band", canvas->transform(), kTop, {}, {540, 124});
  build::Fill(band, kBand);
  Label("Title", band, title, 26, kGold, kTop, {0, -8}, {520, 32});
  return band;
}

// Keeper moves for the player's keeper.
void KeeperButtons(Transform* canvas) {
  // The keeper is looked up at the time of the press, so the buttons hold no reference to it and
  // do nothing while there is none.
  Button("Keeper Left", canvas, "\u25C0 KEEPER", kBlue, kBottomLeft, {10, 10}, {150, 56}, [] {
    if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->MoveGKToLeft();
  });
  Button("Keeper Right", canvas, "KEEPER \u25B6", kBlue, kBottom, {0, 10}, {150, 56}, [] {
    if (GoalKeeperHorizontalFly::share) GoalKeeperHorizontalFly::share->MoveGKToRight();
  });
}

// The world comes first because the ball and the keeper's materials are taken from it. The match
// component is created before the widgets so that each text can be stored in its field as it is
// made.
void BuildPractice() {
  MainWorld world = BuildMainWorld();
  DressReverseView(world);
  world.ball->AddComponent<ShootRecord>();
  GameObject::Create("GoalKeeperRecord")->AddComponent<GoalKeeperRecord>();
  Transform* band = PracticeCanvas("PRACTICE MATCH");
  Transform* c = band->parent();

  auto* match = GameObject::Create("SimpleMatchLogic")->AddComponent<SimpleMatchLogic>();
  Label("You", band, "YOU", 18, kMuted, kTop, {-150, -42}, {100, 24});
  match->scoreMeText = Label("Score Me", band, "0", 34, kInk, kTop, {-150, -66}, {100, 40});
  Label("Computer", band, "CPU", 18, kMuted, kTop, {150, -42}, {100, 24});
  match->scoreAIText = Label("Score AI", band, "0", 34, kInk, kTop, {150, -66}, {100, 40});
  Label("Round", band, "ROUND", 16, kMuted, kTop, {0, -42}, {100, 22});
  match->turnText = Label("Turn", band, "1/5", 26, kInk, kTop, {0, -64}, {100, 32});
  Label("Level Caption", c, "CPU level", 17, kMuted, kBottomLeft, {10, 80}, {110, 24}, engine::TextAnchor::MiddleLeft);
  match->shootLevelText = Label("Level", c, "0", 20, kGold, kBottomLeft, {350, 80}, {40, 24});
  // The slider starts at 0 without sending a change, which is why the level text above is given
  // its matching "0" by hand.
  engine::Slider* level = Slider("Level Slider", c, kBottomLeft, {120, 82}, 0, 1, 0);
  engine::Ref<SimpleMatchLogic> matchRef(match);
  level->onValueChanged.Add(std::function<void(float)>([matchRef](float v) {
                              if (matchRef) matchRef->OnChange_ShootAILevel(v);
                            }),
                            match);

  RectTransform* result = Node("Result Panel", c, kCenter, {0, 40}, {360, 200});
  build::Fill(result, kPanel, true);
  match->resultText = Label("Result", result, "", 44, kGold, kTop, {0, -24}, {340, 60});
  Button("Play Again", result, "PLAY AGAIN", kGreen, kBottom, {0, 20}, {240, 56}, [matchRef] {
    if (matchRef) matchRef->Restart();
  });
  // The panel is not hidden here; the match component only receives it, together with the text it
  // contains.
  match->resultPanel = result->gameObject();
  KeeperButtons(c);

  // The dormant versus pieces: the player's profile, an opponent and their displays.
  auto* profiles = GameObject::Create("ProfileController")->AddComponent<ProfileController>();
  PlayerHUD* mine = BuildSide(c, true);
  PlayerHUD* theirs = BuildSide(c, false);
  engine::Ref<ProfileController> profilesRef(profiles);
  engine::Ref<PlayerHUD> mineRef(mine), theirsRef(theirs);
  // Runs 0.1 s after the scene is built. The opponent is generated before the displays are
  // switched on, so they are not seen without one; if the profiles are gone by then, both displays
  // stay hidden.
  RunAfter::runAfter(
      profiles,
      [profilesRef, mineRef, theirsRef] {
        if (!profilesRef) return;
        profilesRef->GenerateOpponent();
        for (const auto& hud : {mineRef, theirsRef})
          if (hud) hud->gameObject()->SetActive(true);
      },
      0.1f);
  BuildDebugPanels(c);
}

// The demos play turn after turn: every shot is followed by a new ball.
void LoopTurns(GameObject* owner) {
  // The finished-shot event is static and can outlive this scene, so the handler checks that its
  // owner still exists before queueing anything on it.
  engine::Ref<GameObject> keep(owner);
  // Goals and misses are treated alike: both arguments are ignored, and the reset follows 1.5 s
  // after the shot ends.
  GoalDetermine::EventFinishShoot.Add(std::function<void(bool, Area)>([keep](bool, Area) {
                                        if (keep) RunAfter::runAfter(keep.get(), [] { ResetShootingComponents(true); }, 1.5f);
                                      }),
                                      owner);
}

// Demo is the component that runs the scene, added to a fresh object that also owns the turn loop.
// The keeper buttons are optional because only one of the demos has the player in goal.
template <class Demo>
void BuildDemo(const std::string& title, bool keeperButtons) {
  MainWorld world = BuildMainWorld();
  DressReverseView(world);
  Transform* band = PracticeCanvas(title);
  if (keeperButtons) KeeperButtons(band->parent());
  GameObject* demo = GameObject::Create("Demo");
  demo->AddComponent<Demo>();
  LoopTurns(demo);
}

}  // namespace

// Only the builders are stored here; a world is made when one of them runs. The demos are wrapped
// in lambdas because BuildDemo takes arguments.
void RegisterPracticeScenes() {
  engine::SceneManager::RegisterScene("Practice", BuildPractice);
  engine::SceneManager::RegisterScene("DemoShoot", [] { BuildDemo<DemoShootAI>("DEMO: COMPUTER SHOOTS", false); });
  engine::SceneManager::RegisterScene("DemoKeeper", [] { BuildDemo<DemoGoalKeeper>("DEMO: KEEP GOAL", true); });
}
