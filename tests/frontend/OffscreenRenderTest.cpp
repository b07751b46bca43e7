#include <gtest/gtest.h>

#include "FrameProbe.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "frontend/FrontEnd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/NativeDialogPlatform.h"
#include "testkit/EngineFixture.h"

namespace {

// Rendering with no display at all, through the EGL surfaceless context.
class OffscreenRenderTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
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
  EXPECT_TRUE(testkit::Near(frame.At(static_cast<int>(layout->panel.x) + 3, static_cast<int>(layout->panel.yMax()) - 3),
                            {0.96f, 0.96f, 0.97f, 1}));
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
  EXPECT_TRUE(testkit::Near(frame.At(100, 400), {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(testkit::Near(frame.At(10, 950), {0, 1, 0, 1}));  // the GUI drawing
  int dark = 0;
  for (int y = 650; y < 750; ++y)
    for (int x = 200; x < 500; ++x) dark += frame.At(x, y).r < 0.3f;
  EXPECT_GT(dark, 500);  // bold black glyphs on the white panel
  EXPECT_LT(dark, 300 * 100 / 2);
}

}  // namespace
