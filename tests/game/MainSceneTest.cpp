#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Cloth.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/GameController.h"
#include "game/MatchServices.h"
#include "game/TeamFlags.h"
#include "game/scene/MainWorld.h"
#include "game/scene/ScriptedPlayer.h"
#include "game/shooting/AutoResetAfterShootFinish.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/Shoot.h"
#include "game/shooting/ShootAI.h"
#include "game/ui/UIController.h"
#include "testkit/EngineFixture.h"

namespace {

// "Main" as the executable builds it: the shooting world, then the screens.
class MainSceneTest : public testkit::EngineTest {
 protected:
  void Enter(const std::string& team = "Brazil") {
    MatchServices::Reset();
    MatchServices::Get().TeamName = team;
    RegisterMainScene();
    engine::SceneManager::LoadScene("Main");
    Frames(5);
  }

  // Kicks at `aim` and runs frames until the shot is decided.
  bool KickAndWait(engine::Vector3 aim, const std::function<void()>& eachFrame = {}) {
    bool decided = false;
    auto token = GoalDetermine::EventFinishShoot.Add([&](bool, Area) { decided = true; });
    engine::ScriptedInput input;
    ScriptedPlayer player(*Shoot::share, *engine::Camera::main());
    for (auto& f : player.Plan({aim, 0})) input.Queue(f);
    for (int i = 0; i < 600 && !decided; ++i) {
      Frames(1);
      if (eachFrame) eachFrame();
    }
    GoalDetermine::EventFinishShoot.Remove(token);
    return decided;
  }

  static AutoResetAfterShootFinish& Crowd() { return *engine::FindObjectOfType<AutoResetAfterShootFinish>(); }
  // What every stand shows: "seated", "standing", or "mixed" when they differ.
  static std::string CrowdShows() {
    std::set<std::string> shown;
    for (auto* go : engine::GameObject::FindGameObjectsWithTag("Crowd")) {
      auto m = go->GetComponent<engine::Renderer>()->sharedMaterial();
      shown.insert(m == Crowd().sittingCrowd ? "seated" : m == Crowd().standingCrowd ? "standing" : "other");
    }
    return shown.size() == 1 ? *shown.begin() : "mixed";
  }
};

// The first run is playable at once and plays from the controller's initial
// keeper level, which the keeper's own first-frame set-up does not undo.
TEST_F(MainSceneTest, TheFirstRunIsPlayableFromTheInitialKeeperLevel) {
  Enter();
  ASSERT_TRUE(GameController::Instance);
  ASSERT_TRUE(GoalKeeperLevel::share);
  EXPECT_EQ(GoalKeeperLevel::share->_level, GameController::Instance->initialGKLevel);
  ASSERT_TRUE(Shoot::share);
  EXPECT_TRUE(Shoot::share->isShooting());
}

// A real kick into an empty goal: the kick, the goal signal and the crowd
// are each heard once.
TEST_F(MainSceneTest, EveryShotSoundPlaysOnce) {
  Enter();
  GoalKeeper::share->gameObject()->SetActive(false);
  std::map<const engine::AudioClip*, std::set<uint64_t>> voices;
  auto listen = [&] {
    for (const engine::AudioVoice& v : engine::AudioListener::PlayingVoices()) voices[v.clip.get()].insert(v.id);
  };
  bool goal = false;
  auto token = GoalDetermine::EventFinishShoot.Add([&](bool isGoal, Area) { goal = isGoal; });
  ASSERT_TRUE(KickAndWait({1.0f, 1.0f, 0}, listen));
  GoalDetermine::EventFinishShoot.Remove(token);
  ASSERT_TRUE(goal);
  Frames(2, 0.001f);
  listen();
  auto heard = [&](const char* sound) {
    auto it = voices.find(engine::Resources::Load<engine::AudioClip>(sound).get());
    return it == voices.end() ? size_t{0} : it->second.size();
  };
  EXPECT_EQ(heard("Sound/shoot"), 1u);
  EXPECT_EQ(heard("Sound/crowd_goal"), 1u);
  EXPECT_EQ(heard("Sound/ball_hit_goal_signal") + heard("Sound/ball_hit_goal_extra_signal"), 1u) << "one goal signal";
  for (auto& [clip, ids] : voices) EXPECT_EQ(ids.size(), 1u) << clip->name;
}

// The stands stand up for a goal and sit down for the next turn, which the
// match prepares 1.5 s after every shot; a miss leaves them seated.
TEST_F(MainSceneTest, TheCrowdStandsForGoalsAndSitsForTheNextTurn) {
  Enter();
  AutoResetAfterShootFinish& crowd = Crowd();
  const auto seated = crowd.sittingCrowd, standing = crowd.standingCrowd;
  ASSERT_TRUE(seated && standing && seated != standing);
  // Pictures of our own, shipped as materials.
  EXPECT_EQ(seated.get(), engine::Resources::Load<engine::Material>("Audience2").get());
  EXPECT_EQ(standing.get(), engine::Resources::Load<engine::Material>("Audience2stand").get());
  EXPECT_TRUE(seated->mainTexture() && standing->mainTexture());
  EXPECT_EQ(CrowdShows(), "seated");

  int turns = 0;
  auto token = Shoot::EventDidPrepareNewTurn.Add([&] { ++turns; });
  auto shot = [&](bool isGoal) {
    if (isGoal) GoalDetermine::Instance->setGoalSuccesIcon(Area::Normal, {0, 1, 0});
    GoalDetermine::EventFinishShoot(isGoal, isGoal ? Area::Normal : Area::None);
  };
  struct Step {
    const char* what;
    bool goal;
  };
  for (Step step : {Step{"goal", true}, Step{"miss", false}, Step{"goal after the miss", true}}) {
    SCOPED_TRACE(step.what);
    const int before = turns;
    shot(step.goal);
    Frames(1);
    EXPECT_EQ(CrowdShows(), step.goal ? "standing" : "seated");
    Seconds(1.2f);
    EXPECT_EQ(CrowdShows(), step.goal ? "standing" : "seated");
    Seconds(0.5f);
    ASSERT_GT(turns, before) << "the next turn is prepared 1.5 s after the shot";
    EXPECT_EQ(CrowdShows(), "seated");
    Seconds(2);
    EXPECT_EQ(CrowdShows(), "seated");
    if (UIController::Instance->IsContinueScreenShown()) {
      engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, {270, 480}});
      Frames(1);
      engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, {270, 480}});
      Seconds(1.2f);
    }
  }
  Shoot::EventDidPrepareNewTurn.Remove(token);
}

// Every load of "Main" dresses the pitch flag with the player's team: the
// team's material, its picture the team's flag, on every object tagged "Flag".
TEST_F(MainSceneTest, ThePlayersTeamFlagDressesThePitch) {
  for (const char* team : {"Brazil", "Costa Rica", "Wales"}) {
    SCOPED_TRACE(team);
    log.Clear();
    Enter(team);
    EXPECT_FALSE(log.Contains("Could not find material"));
    const std::string escaped = TeamFlags::WcCountry::EscapeDataString(team);
    auto material = engine::Resources::Load<engine::Material>("CountryMat/" + escaped);
    ASSERT_TRUE(material);
    auto flag = engine::Resources::Load<engine::Sprite>("Country/" + escaped);
    ASSERT_TRUE(flag && material->mainTexture());
    EXPECT_EQ(material->mainTexture()->pixels(), flag->texture->pixels());
    auto flags = engine::GameObject::FindGameObjectsWithTag("Flag");
    ASSERT_FALSE(flags.empty());
    for (auto* go : flags) EXPECT_EQ(go->GetComponent<engine::Renderer>()->sharedMaterial(), material) << go->name();
    auto* pitchFlag = engine::GameObject::Find("PitchFlag");
    ASSERT_TRUE(pitchFlag);
    EXPECT_EQ(pitchFlag->tag(), "Flag");
    ASSERT_TRUE(pitchFlag->GetComponent<engine::Cloth>());
    EXPECT_TRUE(pitchFlag->GetComponent<engine::Cloth>()->enabled());
  }
}

// At 540 x 960, in every aiming view (near and far, straight and wide),
// nothing on screen covers the goal, and the score panel is opaque.
TEST_F(MainSceneTest, TheHudLeavesTheGoalInView) {
  Enter();
  struct Spot {
    float x, z;
  };
  const char* huds[] = {"CanvasGameplay/Scoreboard", "CanvasControl/New Ball", "CanvasGameplay/Social",
                        "CanvasGameplay/FTUE", "CanvasGameplay/Advance Button", "ScreenOverlay/TopBar",
                        "ToastCanvas/Toast"};
  // What shows only at times shows for the check.
  UIController::Instance->advanceRewardedBtn->SetActive(true);
  engine::GameObject::Find("ToastCanvas")->transform()->Find("Toast")->gameObject()->SetActive(true);
  for (Spot s : {Spot{0, -16.5f}, Spot{0, -35}, Spot{-25, -16.5f}, Spot{25, -16.5f}, Spot{-25, -35}, Spot{12, -22}}) {
    SCOPED_TRACE(::testing::Message() << "ball at " << s.x << ", " << s.z);
    ShootAI::shareAI->reset(s.x, s.z);
    CameraManager::share->reset();
    Frames(2);
    const engine::Camera& camera = *engine::Camera::main();
    // The goal's frame: posts, bar and the goal line, from the front.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float x : {-3.71f, 3.71f})
      for (float y : {0.0f, 2.49f}) {
        engine::Vector3 p = camera.WorldToScreenPoint({x, y, 0});
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
    for (const char* path : huds) {
      auto* go = engine::GameObject::Find(path);
      ASSERT_TRUE(go) << path;
      engine::Rect r = static_cast<engine::RectTransform*>(go->transform())->worldRect();
      const bool overlaps = r.xMin() < x1 && r.xMax() > x0 && r.yMin() < y1 && r.yMax() > y0;
      EXPECT_FALSE(overlaps) << path << " covers the goal: " << r.x << ", " << r.y << " " << r.width << " x "
                             << r.height << " against " << x0 << ".." << x1 << ", " << y0 << ".." << y1;
    }
  }
  auto* board = engine::GameObject::Find("CanvasGameplay/Scoreboard");
  for (auto* image : board->GetComponentsInChildren<engine::Image>(true))
    EXPECT_EQ(image->color().a, 1.0f) << image->gameObject()->name() << ": the stands would show through";
}

// The GOAL! and MISS banner stays whole and bright while the screen that
// follows the shot opens, and nothing of the HUD covers it.
TEST_F(MainSceneTest, NothingCoversTheGoalText) {
  struct Case {
    bool goal;
    const char* screen;  // the canvas that opens after the shot
    const char* panel;
  };
  for (Case c : {Case{true, "CanvasGoalScreen", "CanvasGoalScreen/Goal Panel"},
                 Case{false, "CanvasGameContinue", "CanvasGameContinue/Continue Panel"}}) {
    SCOPED_TRACE(c.goal ? "GOAL!" : "MISS");
    Enter();
    if (c.goal) GoalDetermine::Instance->setGoalSuccesIcon(Area::Normal, {0, 1, 0});
    GoalDetermine::EventFinishShoot(c.goal, c.goal ? Area::Normal : Area::None);
    Seconds(0.7f);
    auto* screen = engine::GameObject::Find(c.screen);
    ASSERT_TRUE(screen);
    auto rectOf = [](const char* path) {
      auto* go = engine::GameObject::Find(path);
      EXPECT_TRUE(go) << path;
      return go ? static_cast<engine::RectTransform*>(go->transform())->worldRect() : engine::Rect{};
    };
    // The banner's glyphs fill the middle of its box, cap height and all.
    engine::Rect banner = rectOf("GoalTextCanvas/GoalText/Display/Banner");
    const float glyphs = banner.height * 0.6f;
    banner = {banner.x, banner.y + (banner.height - glyphs) / 2, banner.width, glyphs};
    for (const char* path : {c.panel, "CanvasControl/New Ball", "CanvasGameplay/Scoreboard"}) {
      engine::Rect r = rectOf(path);
      const bool overlaps =
          r.xMin() < banner.xMax() && r.xMax() > banner.xMin() && r.yMin() < banner.yMax() && r.yMax() > banner.yMin();
      EXPECT_FALSE(overlaps) << path << " covers the banner";
    }
    EXPECT_GT(engine::GameObject::Find("GoalTextCanvas")->GetComponent<engine::Canvas>()->sortingOrder(),
              screen->GetComponent<engine::Canvas>()->sortingOrder())
        << "the screen's dim would darken the banner";
  }
}

}  // namespace
