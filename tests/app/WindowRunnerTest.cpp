/*
 * Runs app::WantsFrontEnd over a table of DISPLAY values and options, with the process environment
 * saved before the loop and put back after it.
 */
#include "app/WindowRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(WindowRunnerTest, AWindowWithADisplayUnlessHeadlessOffscreenForScreenshotsAndFigures) {
  struct Case {
    const char* display;
    bool headless;
    const char* screenshot;
    bool stats;
    bool frontEnd;
  } cases[] = {
      {":0", false, "", false, true},  {":0", true, "", false, false}, {"", false, "", false, false},
      {"", false, "a.png", false, true}, {":0", true, "a.png", false, true}, {"", true, "", true, true},
  };
  const char* oldDisplay = std::getenv("DISPLAY");
  // The value is copied because a pointer from getenv may go stale once setenv runs; the pointer
  // itself later only tells a set variable from an unset one.
  std::string saved = oldDisplay ? oldDisplay : "";
  const char* oldWayland = std::getenv("WAYLAND_DISPLAY");
  std::string savedWayland = oldWayland ? oldWayland : "";
  // Removed so that DISPLAY is the one display variable that differs between the rows.
  unsetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    setenv("DISPLAY", c.display, 1);
    app::Options o;
    o.headless = c.headless;
    o.screenshot = c.screenshot;
    o.stats = c.stats;
    EXPECT_EQ(app::WantsFrontEnd(o), c.frontEnd) << "display '" << c.display << "' headless " << c.headless;
  }
  if (oldDisplay)
    setenv("DISPLAY", saved.c_str(), 1);
  else
    unsetenv("DISPLAY");
  if (oldWayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

}  // namespace
