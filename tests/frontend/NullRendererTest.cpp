/*
 * Checks that a FrontEnd without a graphics context still sets the screen size and runs its loop,
 * while a screenshot returns a failure and leaves no file.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Application.h"
#include "frontend/FrontEnd.h"
#include "testkit/EngineFixture.h"

namespace {

// With no display and no EGL driver, frames still run and nothing is drawn.
class NullRendererTest : public testkit::EngineTest {};

TEST_F(NullRendererTest, StandsInWhenThereIsNoContextAndAScreenshotFailsClearly) {
  // Points the EGL loader at a vendor file that does not exist, so it finds no driver. It must be
  // set before the front end is built.
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
  frontend::FrontEnd frontEnd(frontend::FrontEndOptions{.width = 320, .height = 480, .window = false});
  unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
  if (frontEnd.mode() != frontend::FrontEndMode::None) GTEST_SKIP() << "EGL was loaded before in this process";
  EXPECT_FALSE(engine::Application::Facts().graphicsAvailable);
  EXPECT_EQ(engine::Application::Facts().screenWidth, 320);
  EXPECT_EQ(engine::Application::Facts().screenHeight, 480);
  int frames = 0;
  auto path = dataDir / "none.png";
  // All three frames run; the result is 1 because the screenshot asked for cannot be taken.
  EXPECT_EQ(frontend::RunLoop(frontEnd, {.frames = 3, .pace = false, .screenshot = path.string()},
                              [&] {
                                ++frames;
                                Frames(1);
                              }),
            1);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(std::filesystem::exists(path));
  std::string error;
  EXPECT_FALSE(frontEnd.Screenshot(path.string(), error));
  EXPECT_NE(error.find("no frame to capture"), std::string::npos);
}

}  // namespace
