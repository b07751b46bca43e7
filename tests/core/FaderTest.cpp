/*
 * Drives a fade one frame at a time and checks its alpha, its draw commands and the moment it
 * loads the next scene. The fixture registers a scene whose builder just counts, so a load shows
 * up as a change in that counter. Alpha steps towards 1.1 rather than 1, which lets it reach 1 in
 * a finite number of passes; the scene then loads and the same object fades back in. Expected
 * values come from a closed form of that step, not from a second simulation.
 */
#include "core/Fader.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/GUI.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::GuiDrawCommand;

class FaderTest : public testkit::EngineTest {
 protected:
  FaderTest() {
    engine::SceneManager::RegisterScene("Next", [this] { ++loads; });
  }
  // Looks the object up afresh on each call, so it turns null once the fade has removed itself; a
  // stored pointer would dangle.
  Fader* fader() { return engine::FindObjectOfType<Fader>(); }
  // After n passes towards 1.1 at a fixed step t from 0.
  static float FadingOut(float t, int n) { return 1.1f * (1 - std::pow(1 - t, static_cast<float>(n))); }

  int loads = 0;
};

TEST_F(FaderTest, AlphaMovesTowardsItsTargetByDampingTimesTheScaledStep) {
  struct Case {
    float damp, dt;
    int frames;
    float timeScale;
    float alpha;
  };
  const Case cases[] = {
      {1.4f, 1 / 60.0f, 1, 1, FadingOut(1.4f / 60, 1)},
      {1.4f, 1 / 60.0f, 60, 1, FadingOut(1.4f / 60, 60)},
      {1.4f, 1 / 30.0f, 30, 1, FadingOut(1.4f / 30, 30)},
      {1.4f, 1 / 60.0f, 60, 0.5f, FadingOut(0.7f / 60, 60)},
      {1.4f, 1 / 60.0f, 60, 0, 0},  // paused: the cover stays where it is
  };
  for (const Case& c : cases) {
    engine::Time::setTimeScale(c.timeScale);
    Initiate::Fade("Next", engine::Color::black(), c.damp);
    Frames(c.frames, c.dt);
    ASSERT_NE(fader(), nullptr);
    EXPECT_NEAR(fader()->alpha, c.alpha, 1e-4f) << c.damp << " " << c.dt << " x" << c.frames << " at " << c.timeScale;
    EXPECT_EQ(loads, 0);
    // Removed at once so that the next row's lookup can't find this row's fader.
    engine::Object::DestroyImmediate(fader()->gameObject());
  }
  // The last row leaves the scale at 0.
  engine::Time::setTimeScale(1);
}

TEST_F(FaderTest, LoadsOnceAlphaReachesOneThenFadesInAndRemovesItself) {
  Initiate::Fade("Next", engine::Color::black(), 1.4f);
  // 1.1 (1 - (1 - t)^n) >= 1 first at n = 102 for t = 1.4 / 60.
  Frames(101);
  EXPECT_EQ(loads, 0);
  EXPECT_LT(fader()->alpha, 1.0f);
  Frames(1);
  EXPECT_EQ(loads, 1);
  ASSERT_NE(fader(), nullptr) << "the fader is kept across its load";
  EXPECT_TRUE(fader()->isFadeIn);
  float last = fader()->alpha;
  int frames = 0;
  // The cap turns a fade that doesn't end into a failed check instead of a hang.
  for (; frames < 1000 && fader(); ++frames) {
    Frames(1);
    if (fader()) {
      EXPECT_LT(fader()->alpha, last);
      last = fader()->alpha;
    }
  }
  EXPECT_EQ(fader(), nullptr);
  EXPECT_LT(frames, 1000);
  EXPECT_EQ(loads, 1);
}

TEST_F(FaderTest, AHugeDampingCoversAndLoadsInTheFirstPass) {
  Initiate::Fade("Next", engine::Color::black(), 1000);
  // The step is 1.1 * 1000 / 60, about 18.3, so alpha is past 1 after a single pass.
  Frames(1);
  EXPECT_EQ(loads, 1);
}

TEST_F(FaderTest, DrawsTheCoverTheImageAndTheCaptionAtTheAlphaOfThePass) {
  Initiate::Fade("Next", engine::Color(0.2f, 0.4f, 0.6f, 1), 1.4f);
  Frames(10);
  // Ten frames show nine steps, because the tenth draws before it moves alpha.
  const float drawnAlpha = FadingOut(1.4f / 60, 9);  // the pass draws, then steps
  const auto& commands = engine::GUI::commands();
  ASSERT_EQ(commands.size(), 3u);

  const GuiDrawCommand& cover = commands[0];
  EXPECT_EQ(cover.kind, GuiDrawCommand::Kind::Texture);
  EXPECT_EQ(cover.rect, engine::Rect(0, 0, 540, 960));
  EXPECT_NEAR(cover.color.a, drawnAlpha, 1e-4f);
  ASSERT_EQ(cover.texture->width(), 1);
  // The bytes are the fade colour times 255: 0.2 gives 51, 0.4 gives 102 and 0.6 gives 153. The
  // alpha travels in the command's colour instead.
  EXPECT_EQ(cover.texture->GetPixel(0, 0), engine::Color::FromBytes(51, 102, 153));

  const GuiDrawCommand& image = commands[1];
  // Centred across the 540 wide screen: (540 - 250) / 2 = 145.
  EXPECT_EQ(image.rect, engine::Rect(145, 400, 250, 250));
  EXPECT_NE(image.texture, nullptr);
  EXPECT_NEAR(image.color.a, drawnAlpha, 1e-4f);

  const GuiDrawCommand& caption = commands[2];
  EXPECT_EQ(caption.kind, GuiDrawCommand::Kind::Label);
  EXPECT_EQ(caption.text, "Loading ...");
  EXPECT_EQ(caption.rect, engine::Rect(10, 160, 540, 100));
  EXPECT_NEAR(caption.color.a, drawnAlpha, 1e-4f);
  EXPECT_FALSE(caption.glyphs.empty());
}

TEST_F(FaderTest, DrawsNothingUntilStarted) {
  // Added by hand instead of through Initiate::Fade, so nothing has started it, even though a
  // damping is set.
  engine::GameObject::Create("Fader")->AddComponent<Fader>()->fadeDamp = 1.4f;
  Frames(5);
  EXPECT_TRUE(engine::GUI::commands().empty());
  EXPECT_EQ(fader()->alpha, 0.0f);
}

}  // namespace
