#include <gtest/gtest.h>

#include "FrameProbe.h"
#include "engine/Application.h"
#include "frontend/FrontEnd.h"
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
  std::unique_ptr<frontend::FrontEnd> frontEnd;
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

}  // namespace
