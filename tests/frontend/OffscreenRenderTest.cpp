/*
 * Renders through an offscreen FrontEnd of 540 by 960 and checks the pixels. Tests that build a
 * scene or canvas let Frames advance the engine, then call Render and read the frame with
 * FrameProbe, whose y counts from the bottom. Because a probe owns its pixels, two of them can be
 * compared across renders. Shaded surfaces are checked with loose bounds, flat colours with Near.
 * The tests skip where no offscreen context can be made.
 */
#include <gtest/gtest.h>

#include "FrameProbe.h"
#include "TestScene.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Cloth.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/FrontEnd.h"
#include "platform/NativeDialogPlatform.h"
#include "testkit/EngineFixture.h"

namespace {

// Rendering with no display at all, through the EGL surfaceless context.
class OffscreenRenderTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    // Dialogs are static state that outlives a test, and an open one would dim the frames drawn
    // here, so they are cleared on both sides.
    platform::NativeDialogPlatform::Reset();
    frontEnd = std::make_unique<frontend::FrontEnd>(frontend::FrontEndOptions{.window = false});
    if (frontEnd->mode() != frontend::FrontEndMode::Offscreen) GTEST_SKIP() << frontEnd->whyNotWindow();
  }
  void TearDown() override {
    frontEnd.reset();
    platform::NativeDialogPlatform::Reset();
  }
  // A widget of `size` with its centre at `centre` in screen pixels (canvas scale 1).
  template <class T = engine::Image>
  T* Widget(engine::Canvas* canvas, engine::Vector2 centre, engine::Vector2 size, engine::Color color) {
    auto* rt = engine::RectTransform::Create("w", canvas->transform());
    // Anchored positions count from the canvas centre, (270, 480) on a 540 by 960 screen: a centre
    // of (100, 100) becomes (-170, -380).
    rt->setAnchoredPosition(centre - engine::Vector2{270, 480});
    rt->setSizeDelta(size);
    T* w = rt->gameObject()->template AddComponent<T>();
    w->setColor(color);
    return w;
  }

  std::unique_ptr<frontend::FrontEnd> frontEnd;
};

class DrawTexts : public engine::GuiBehaviour {
 public:
  void OnGUI() override {
    auto white = std::make_shared<engine::Texture2D>(2, 2);
    // 16 bytes of 255 are 2 by 2 opaque white pixels, so the GUI colour alone decides the result.
    white->SetPixels(2, 2, std::vector<uint8_t>(16, 255));
    engine::GUI::setColor({0, 1, 0, 1});
    engine::GUI::DrawTexture({0, 0, 40, 40}, white);  // top left, green
  }
};

TEST_F(OffscreenRenderTest, RendersAtTheScreenSizeAndWritesAScreenshot) {
  EXPECT_EQ(engine::Application::Facts().screenWidth, 540);
  EXPECT_EQ(engine::Application::Facts().screenHeight, 960);
  EXPECT_TRUE(engine::Application::Facts().graphicsAvailable);
  frontEnd->Render();
  testkit::FrameProbe frame(*frontEnd);
  ASSERT_TRUE(frame.ok());
  EXPECT_EQ(frame.width, 540);
  EXPECT_EQ(frame.height, 960);
  auto path = dataDir / "shot.png";
  std::string error;
  EXPECT_TRUE(frontEnd->Screenshot(path.string(), error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST_F(OffscreenRenderTest, AnOpenDialogIsDrawnAsAModal) {
  platform::NativeDialogPlatform::ShowConfirm("Quit?", "Your progress is saved.", "Yes", "No", {}, {}, false);
  frontEnd->Render();
  testkit::FrameProbe frame(*frontEnd);
  ASSERT_TRUE(frame.ok());
  auto layout = frontend::DialogModal().Current(540, 960);
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->buttons.size(), 2u);
  // The screen is dimmed around a light panel whose text is dark.
  EXPECT_TRUE(testkit::Near(frame.At(5, 5), {0, 0, 0, 1}));
  // Three pixels in from the panel's top left corner, clear of its text. The layout and the probe
  // both count y from the bottom, so no flip is needed.
  EXPECT_TRUE(testkit::Near(frame.At(static_cast<int>(layout->panel.x) + 3, static_cast<int>(layout->panel.yMax()) - 3),
                            {0.96f, 0.96f, 0.97f, 1}));
  // Each comparison adds 0 or 1, so this counts the dark pixels inside the title's box.
  int dark = 0;
  for (int y = static_cast<int>(layout->title.y); y < static_cast<int>(layout->title.yMax()); ++y)
    for (int x = static_cast<int>(layout->title.x); x < static_cast<int>(layout->title.xMax()); ++x)
      dark += frame.At(x, y).r < 0.5f;
  EXPECT_GT(dark, 30);  // the title's glyphs
}

TEST_F(OffscreenRenderTest, CanvasImagesFillsGroupsTextsAndGuiDrawings) {
  auto* canvas = engine::Canvas::Create("Canvas");
  Widget(canvas, {100, 100}, {100, 100}, {1, 0, 0, 1});
  auto* fill = Widget(canvas, {400, 100}, {100, 100}, {0, 0, 1, 1});
  fill->setType(engine::Image::Type::Filled);
  fill->setFillMethod(engine::FillMethod::Horizontal);
  // The image spans x 350 to 450, so half a horizontal fill ends at 400: 370 is shown and 430 is
  // not.
  fill->setFillAmount(0.5f);
  auto* faded = Widget(canvas, {100, 400}, {100, 100}, {1, 1, 1, 1});
  faded->gameObject()->AddComponent<engine::CanvasGroup>()->setAlpha(0.5f);
  Widget(canvas, {350, 700}, {300, 100}, {1, 1, 1, 1});
  auto* text = Widget<engine::Text>(canvas, {350, 700}, {300, 100}, {0, 0, 0, 1});
  text->setText("<b>GOAL</b>");
  text->setFontSize(60);
  text->setAlignment(engine::TextAnchor::MiddleCenter);
  engine::GameObject::Create("gui")->AddComponent<DrawTexts>();
  Frames(1);
  frontEnd->Render();
  testkit::FrameProbe frame(*frontEnd);
  ASSERT_TRUE(frame.ok());
  EXPECT_TRUE(testkit::Near(frame.At(100, 100), {1, 0, 0, 1}));
  EXPECT_TRUE(testkit::Near(frame.At(30, 30), {0, 0, 0, 1}));
  EXPECT_TRUE(testkit::Near(frame.At(370, 100), {0, 0, 1, 1}));  // the filled left half
  EXPECT_TRUE(testkit::Near(frame.At(430, 100), {0, 0, 0, 1}));
  // White at alpha 0.5 over the black background gives 0.5 in each channel.
  EXPECT_TRUE(testkit::Near(frame.At(100, 400), {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(testkit::Near(frame.At(10, 950), {0, 1, 0, 1}));  // the GUI drawing
  int dark = 0;
  for (int y = 650; y < 750; ++y)
    for (int x = 200; x < 500; ++x) dark += frame.At(x, y).r < 0.3f;
  EXPECT_GT(dark, 500);  // bold black glyphs on the white panel
  // Less than half of the 300 by 100 panel: more would mean a solid block, not letters.
  EXPECT_LT(dark, 300 * 100 / 2);
}

TEST_F(OffscreenRenderTest, TheTestSceneShowsItsColoursWhereTheyBelong) {
  testkit::TestScene scene;
  Frames(1);
  frontEnd->Render();
  testkit::FrameProbe frame(*frontEnd);
  ASSERT_TRUE(frame.ok());
  EXPECT_GT(frame.NonUniformShare(), 0.1);
  engine::Color box = frame.At(270, 480);
  // Shading changes the box's red, so it gets a lower bound while green and blue must stay near
  // zero.
  EXPECT_GT(box.r, 0.35f);
  EXPECT_LT(box.g, 0.1f);
  EXPECT_LT(box.b, 0.1f);
  EXPECT_TRUE(testkit::Near(frame.At(270, 950), testkit::TestScene::kBackground, 0.02f));  // sky above
  EXPECT_TRUE(testkit::Near(frame.At(50, 50), {0, 1, 0, 1}, 0.02f));                       // the UI image
  engine::Color ground = frame.At(270, 200);
  EXPECT_GT(ground.r, 0.2f);
  EXPECT_NEAR(ground.r, ground.g, 0.02f);  // grey
  EXPECT_NEAR(ground.g, ground.b, 0.1f);
}

TEST_F(OffscreenRenderTest, ACasterDarkensTheGroundOnlyWithShadowsOn) {
  testkit::TestScene scene;
  auto* renderer = testkit::Paint(scene.box, {1, 0, 0, 1});
  // Steps, renders and copies the frame. The shadow mode is all that changes between the two
  // calls, so a pixel that differs is due to it.
  auto frame = [&] {
    Frames(1);
    frontEnd->Render();
    return testkit::FrameProbe(*frontEnd);
  };
  renderer->setShadowCastingMode(engine::ShadowCastingMode::Off);
  testkit::FrameProbe lit = frame();
  renderer->setShadowCastingMode(engine::ShadowCastingMode::On);
  testkit::FrameProbe shadowed = frame();
  int darker = 0, lighter = 0;
  for (int y = 0; y < lit.height; ++y)
    for (int x = 0; x < lit.width; ++x) {
      float before = lit.At(x, y).r, after = shadowed.At(x, y).r;
      darker += after < before - 0.05f;
      // A tighter margin than for darker pixels: turning shadows on must not brighten anything.
      lighter += after > before + 0.01f;
    }
  EXPECT_GT(darker, 500);  // the shadow, on the ground only
  EXPECT_EQ(lighter, 0);
  // The sky is never shadowed.
  for (int x = 0; x < lit.width; x += 20) EXPECT_EQ(shadowed.At(x, 950), lit.At(x, 950));
}

TEST_F(OffscreenRenderTest, TransparentSurfacesBlendOverWhatIsBehind) {
  testkit::TestScene scene;
  engine::GameObject* glass = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Glass");
  // Nearer to the camera than the box, so both lie behind the middle pixel read below.
  glass->transform()->setPosition({0, 1, -1});
  testkit::Paint(glass, {0, 0, 1, 0.5f}, "Transparent/Diffuse");
  Frames(1);
  frontEnd->Render();
  engine::Color c = testkit::FrameProbe(*frontEnd).At(270, 480);
  EXPECT_GT(c.r, 0.1f);  // the red box shows through
  EXPECT_GT(c.b, 0.1f);  // under a blue tint
}

// A flag hung from its left edge ripples from frame to frame while its
// cloth is on, and hangs still when it is switched off.
TEST_F(OffscreenRenderTest, ClothWavesOnlyWhileSwitchedOn) {
  testkit::TestScene scene;
  engine::GameObject* flag = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Flag");
  flag->transform()->setPosition({0, 1, -2});
  flag->transform()->setLocalScale({2.4f, 1.6f, 1});
  testkit::Paint(flag, {1, 1, 1, 1});
  auto* cloth = flag->AddComponent<engine::Cloth>();
  // Renders twice, ten engine frames apart, and counts the pixels whose red or green differ. The
  // first frame lets a change of the cloth's enabled state take effect before the comparison
  // starts.
  auto changedPixels = [&] {
    Frames(1);
    frontEnd->Render();
    testkit::FrameProbe before(*frontEnd);
    Frames(10);
    frontEnd->Render();
    testkit::FrameProbe after(*frontEnd);
    int changed = 0;
    // Four bytes a pixel, so the index stays on a pixel's red byte.
    for (size_t i = 0; i < before.rgba.size(); i += 4)
      changed += before.rgba[i] != after.rgba[i] || before.rgba[i + 1] != after.rgba[i + 1];
    return changed;
  };
  EXPECT_GT(changedPixels(), 200) << "waving";
  cloth->setEnabled(false);
  // Exactly 0: nothing else in the scene moves, so the earlier count came from the cloth alone.
  EXPECT_EQ(changedPixels(), 0) << "still";
}

TEST_F(OffscreenRenderTest, ACameraWithATargetRendersIntoItsTexture) {
  testkit::TestScene scene;
  auto* eye = engine::GameObject::Create("Replay Camera");
  // In line with the box, so it fills the middle of the small texture while the corner keeps the
  // yellow clear colour.
  eye->transform()->setPosition({0, 1, -3});
  auto* replay = eye->AddComponent<engine::Camera>();
  replay->setClearFlags(engine::CameraClearFlags::SolidColor);
  replay->setBackgroundColor({1, 1, 0, 1});
  auto texture = std::make_shared<engine::RenderTexture>(64, 48);
  replay->setTargetTexture(texture);
  Frames(1);
  frontEnd->Render();
  // Four bytes for each of the 64 by 48 pixels, there once the frame has been rendered.
  ASSERT_EQ(texture->pixels().size(), 64u * 48u * 4u);
  auto pixels = texture->ReadPixels();
  EXPECT_GT(pixels->GetPixel(32, 24).r, 0.35f);  // the box fills the middle
  EXPECT_LT(pixels->GetPixel(32, 24).g, 0.1f);
  EXPECT_TRUE(testkit::Near(pixels->GetPixel(1, 46), {1, 1, 0, 1}, 0.02f));
  // The screen still shows the main camera, not the replay one.
  EXPECT_TRUE(testkit::Near(testkit::FrameProbe(*frontEnd).At(270, 950), testkit::TestScene::kBackground, 0.02f));

  // Rendered on demand too.
  replay->setBackgroundColor({0, 1, 1, 1});
  // Neither Frames nor the front end's Render runs after the colour change, so this call alone has
  // to redraw the texture.
  replay->Render();
  EXPECT_TRUE(testkit::Near(texture->ReadPixels()->GetPixel(1, 46), {0, 1, 1, 1}, 0.02f));
}

TEST_F(OffscreenRenderTest, TrailsAndDebugLinesAreDrawn) {
  testkit::TestScene scene;
  // Hidden so that it neither covers the trail nor adds its colour to the counts.
  scene.box->SetActive(false);
  auto* mover = engine::GameObject::Create("Ball");
  auto* trail = mover->AddComponent<engine::TrailRenderer>();
  trail->setStartWidth(0.5f);
  trail->setEndWidth(0.5f);
  auto material = std::make_shared<engine::Material>("Diffuse");
  material->setColor({1, 1, 0, 1});
  trail->setSharedMaterial(material);
  // Eleven positions from x = -2 to 2 in steps of 0.4, with an engine frame after each, so the
  // trail has a path to draw.
  for (int i = 0; i <= 10; ++i) {
    mover->transform()->setPosition({-2.0f + 0.4f * static_cast<float>(i), 1, 0});
    Frames(1);
  }
  engine::Debug::DrawLine({-3, 2.5f, 0}, {3, 2.5f, 0}, {0, 1, 1, 1});
  frontEnd->Render();
  testkit::FrameProbe frame(*frontEnd);
  int yellow = 0, cyan = 0;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      engine::Color c = frame.At(x, y);
      // The trail's Diffuse material is shaded, so yellow has low thresholds; the debug line has
      // to come out near its full cyan.
      yellow += c.r > 0.3f && c.g > 0.3f && c.b < 0.15f;
      cyan += c.r < 0.1f && c.g > 0.8f && c.b > 0.8f;
    }
  EXPECT_GT(yellow, 200);
  EXPECT_GT(cyan, 50);
}

}  // namespace
