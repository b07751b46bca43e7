/*
 * Checks that what components draw in OnGUI becomes a list of draw commands for the frame. Cover
 * and Thrower are attached to fresh objects, Frames() runs their OnGUI, and the tests then read
 * GUI::commands(), which must be rebuilt per frame rather than appended to. Cover draws a texture
 * and then a label, so a frame with it holds two commands in that order.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/GUI.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

// Covers the screen like the scene fader: a tinted texture and a caption.
class Cover : public GuiBehaviour {
 public:
  std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(1, 1);
  float alpha = 0.5f;
  int passes = 0;
  void OnGUI() override {
    ++passes;
    // Only the alpha is replaced, so the rest of the tint stays as it was. The setting carries
    // over to the label too, whose glyphs are expected at 0.5 as well.
    Color c = GUI::color();
    c.a = alpha;
    GUI::setColor(c);
    GUI::DrawTexture({0, 0, 540, 960}, texture);
    GUIStyle style;
    style.fontSize = 60;
    style.alignment = TextAnchor::LowerCenter;
    GUI::Label({10, 160, 540, 100}, "Loading ...", style);
  }
};

class Thrower : public GuiBehaviour {
 public:
  void OnGUI() override { throw std::runtime_error("gui broke"); }
};

class GuiTest : public testkit::EngineTest {};

}  // namespace

TEST_F(GuiTest, DrawCommandsAreCollectedEveryFrame) {
  auto* cover = GameObject::Create("Fader")->AddComponent<Cover>();
  Frames(1);
  ASSERT_EQ(GUI::commands().size(), 2u);
  const GuiDrawCommand& tex = GUI::commands()[0];
  EXPECT_EQ(tex.kind, GuiDrawCommand::Kind::Texture);
  EXPECT_FLOAT_EQ(tex.color.a, 0.5f);
  EXPECT_EQ(tex.texture, cover->texture);
  const GuiDrawCommand& label = GUI::commands()[1];
  EXPECT_EQ(label.text, "Loading ...");
  // y down from the top becomes y up: 960 - 160 - 100.
  EXPECT_FLOAT_EQ(label.screenRect.y, 700);
  ASSERT_FALSE(label.glyphs.empty());
  EXPECT_FLOAT_EQ(label.glyphs[0].pixelSize, 60);
  EXPECT_FLOAT_EQ(label.glyphs[0].color.a, 0.5f);
  // Bottom-centred: the baseline sits just above the rectangle's bottom.
  EXPECT_GT(label.glyphs[0].glyphs[0].position.y, 700);
  EXPECT_LT(label.glyphs[0].glyphs[0].position.y, 760);

  Frames(2);
  EXPECT_EQ(cover->passes, 3);
  EXPECT_EQ(GUI::commands().size(), 2u);  // not piling up
  cover->setEnabled(false);
  Frames(1);
  EXPECT_TRUE(GUI::commands().empty());
}

TEST_F(GuiTest, AThrowingDrawerIsLoggedAndOthersStillDraw) {
  // Adds no commands of its own, so the two expected below are the cover's texture and label.
  GameObject::Create("Bad")->AddComponent<Thrower>();
  GameObject::Create("Fader")->AddComponent<Cover>();
  Frames(1);
  EXPECT_TRUE(log.Contains("gui broke"));
  EXPECT_EQ(GUI::commands().size(), 2u);
}
