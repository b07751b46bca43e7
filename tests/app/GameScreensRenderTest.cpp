#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "frontend/FrontEnd.h"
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
  ASSERT_EQ(over.size(), hud.size());
  size_t changed = 0;
  for (size_t i = 0; i < hud.size(); i += 4) changed += hud[i] != over[i] || hud[i + 1] != over[i + 1];
  EXPECT_GT(changed, hud.size() / 4 / 3) << "the game-over screen covers most of the view";
}

}  // namespace
