/*
 * Draws the match scene offscreen and checks it both by its visible texts and by comparing frames
 * pixel by pixel. The fixture resets the match services, picks a team, loads the scene and lets it
 * run before each test. The tests then raise shot results directly through GoalDetermine, without
 * playing a kick, and let time pass for the screens to react. Frames are compared as counts or
 * shares of changed pixels, so no reference images are needed.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "frontend/FrontEnd.h"
#include "game/MatchServices.h"
#include "game/scene/MainWorld.h"
#include "game/shooting/GoalDetermine.h"
#include "game/ui/UIController.h"
#include "testkit/EngineFixture.h"

namespace {

// The game scene drawn offscreen (no display needed): the HUD in play, then
// the game-over screen after two misses.
class GameScreensRenderTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    frontEnd = std::make_unique<frontend::FrontEnd>(frontend::FrontEndOptions{.window = false});
    if (frontEnd->mode() != frontend::FrontEndMode::Offscreen) GTEST_SKIP() << frontEnd->whyNotWindow();
    MatchServices::Reset();
    // The team is chosen after the reset, which would otherwise undo it, and before the scene
    // loads.
    MatchServices::Get().TeamName = "Brazil";
    RegisterMainScene();
    engine::SceneManager::LoadScene("Main");
    Frames(30);
  }
  void TearDown() override { frontEnd.reset(); }

  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> out;
    for (auto* t : engine::FindObjectsOfType<engine::TextGraphic>())
      if (t->isActiveAndEnabled()) out.push_back(t->text());
    return out;
  }
  bool Shows(const std::string& text) const {
    auto all = ShownTexts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  // The size is checked here because the pixel arithmetic in the flag test is written for frames
  // of 540 x 960.
  std::vector<uint8_t> Render() {
    frontEnd->Render();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(frontEnd->ReadFrame(rgba, w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    return rgba;
  }

  std::unique_ptr<frontend::FrontEnd> frontEnd;
};

// One miss is enough: it brings up the continue screen, and letting its countdown run out
// unanswered leads to the game-over screen.
TEST_F(GameScreensRenderTest, TheHudInPlayAndTheGameOverScreen) {
  for (const char* text : {"GOALS", "BEST", "0", "Goalkeeper: Rookie"}) EXPECT_TRUE(Shows(text)) << text;
  std::vector<uint8_t> hud = Render();
  ASSERT_FALSE(hud.empty());

  // A miss opens the continue screen; a second miss after continuing, game over.
  GoalDetermine::EventFinishShoot(false, Area::None);
  Seconds(0.5f);
  EXPECT_TRUE(UIController::Instance->IsContinueScreenShown());
  Seconds(5);  // the countdown runs out: no continue
  EXPECT_TRUE(UIController::Instance->IsGameOverShown());
  for (const char* text : {"GAME OVER", "SCORE", "PLAY AGAIN"}) EXPECT_TRUE(Shows(text)) << text;
  std::vector<uint8_t> over = Render();
  // The loop below indexes both frames by the size of the first, so a difference in size has to
  // stop the test here.
  ASSERT_EQ(over.size(), hud.size());
  size_t changed = 0;
  for (size_t i = 0; i < hud.size(); i += 4) changed += hud[i] != over[i] || hud[i + 1] != over[i + 1];
  EXPECT_GT(changed, hud.size() / 4 / 3) << "the game-over screen covers most of the view";
}

// At the aim the team's flag shows behind the goal, clear of the HUD, and a
// goal visibly brings the stands to their feet.
TEST_F(GameScreensRenderTest, TheFlagAndTheStandingCrowdCanBeSeen) {
  // Gives the share of pixels inside the area that differ, from 0 to 1. Parts outside the frame
  // are skipped, and an area wholly outside gives 0, which fails the checks instead of dividing by
  // zero. Pixel (10, 2) starts at byte (2 * 540 + 10) * 4 = 4360.
  auto changedShare = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, engine::Rect area) {
    int changed = 0, all = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y)
      for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
        if (x < 0 || y < 0 || x >= 540 || y >= 960) continue;
        size_t i = (static_cast<size_t>(y) * 540 + static_cast<size_t>(x)) * 4;
        ++all;
        changed += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
      }
    return all ? static_cast<double>(changed) / all : 0.0;
  };
  // Projects two opposite corners of the bounds. Either may end up left of or below the other on
  // screen, hence the minimum and the absolute size.
  auto screenRect = [](engine::GameObject* go) {
    engine::Bounds b = go->GetComponent<engine::Renderer>()->bounds();
    const engine::Camera& camera = *engine::Camera::main();
    engine::Vector3 lo = camera.WorldToScreenPoint(b.min()), hi = camera.WorldToScreenPoint(b.max());
    return engine::Rect{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
  };
  engine::GameObject* flag = engine::GameObject::Find("PitchFlag");
  ASSERT_TRUE(flag);
  std::vector<uint8_t> dressed = Render();
  flag->SetActive(false);
  // No frame is run between the two pictures, so the flag is the only thing that changed. It stays
  // hidden, which makes this picture the baseline for the crowd as well.
  std::vector<uint8_t> bare = Render();
  EXPECT_GT(changedShare(dressed, bare, screenRect(flag)), 0.6) << "most of the flag is in view";

  // The middle of the stands, with the flag and the GOAL! banner out of the way.
  auto stands = engine::GameObject::FindGameObjectsWithTag("Crowd");
  ASSERT_FALSE(stands.empty());
  engine::Rect area = screenRect(stands[stands.size() / 2]);
  GoalDetermine::Instance->setGoalSuccesIcon(Area::Normal, {0, 1, 0});
  GoalDetermine::EventFinishShoot(true, Area::Normal);
  Frames(1);
  // Hidden only after the frame that follows the goal; left on, the banner could count as changed
  // pixels in the stands.
  engine::GameObject::Find("GoalTextCanvas")->SetActive(false);
  std::vector<uint8_t> standing = Render();
  EXPECT_GT(changedShare(bare, standing, area), 0.2) << "the fans stand up";
}

}  // namespace
