/*
 * Runs the program inside the test process from a set of options and judges it by its exit code,
 * its output and the files it leaves. A test fills in the options, calls the fixture's Run, and
 * then searches the text kept from that call. The options stay as they are between calls, so a
 * test that runs the program more than once has to set again whatever should differ. Runs on the
 * wall clock get a fake one that their own sleeps move on. Tests that need drawing, a display or a
 * missing sound device skip themselves where the machine does not provide it.
 */
#include "app/Runner.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "engine/Application.h"
#include "frontend/FrontEnd.h"
#include "testkit/XvfbDisplay.h"

namespace {

// Whole runs of the program, as the command line starts them, on a data
// folder of their own; standard output and error are kept.
class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() {
    // A process number can come round again, so a folder left by an earlier process is cleared
    // first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.dataDir = dir.string();
    options.seed = 7;
  }
  ~RunnerTest() override { std::filesystem::remove_all(dir); }

  // Each call replaces out and err, so they hold the text of the latest run only.
  int Run(const app::RunEnvironment& environment = app::RunEnvironment::Machine()) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int code = app::Run(options, environment);
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return code;
  }
  // The wall clock of a paced run, moved on by its sleeps instead of waiting.
  app::RunEnvironment FakeWallTime() {
    // The clock is shared between the environment and the sleep function: a sleep of 0.5 seconds
    // moves the time that the run reads by 0.5 and returns at once.
    auto wall = std::make_shared<engine::FakeClock>();
    return {wall, [wall](double seconds) { wall->Advance(seconds); }};
  }
  // Searches standard output only, and the pattern may match at any place in it.
  bool Has(const std::string& pattern) const { return std::regex_search(out, std::regex(pattern)); }

  // The process number and the test's name keep tests that run side by side out of each other's
  // folders.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("doredazi-runner-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  app::Options options;
  std::string out, err;
};

TEST_F(RunnerTest, AHeadlessRunStopsAfterTheFrameInWhichTheSceneItWaitsForIsActive) {
  options.headless = true;
  options.untilScene = "_preload";
  EXPECT_EQ(Run(), 0) << err;
  std::smatch stop;
  // The newline in the pattern ties the scene name to the end of the line. The match points into
  // out, so out must not change while it is in use.
  ASSERT_TRUE(std::regex_search(out, stop, std::regex(R"(frames=(\d+) \S+ scene=_preload\n)"))) << out;
  EXPECT_GT(std::stoi(stop[1]), 1) << "the splash loads it in the background";
  EXPECT_LT(std::stoi(stop[1]), 30) << out;
}

TEST_F(RunnerTest, AHeadlessSessionRunsItsFramesAndExitsZero) {
  options.headless = true;
  options.frames = 3;  // the splash is still up: it hands over to "_preload" on the fifth frame
  EXPECT_EQ(Run(), 0);
  // The space after the number matters: without it, "frames=30" would match as well.
  EXPECT_NE(out.find("frames=3 "), std::string::npos) << out;
  EXPECT_NE(out.find(" scene="), std::string::npos) << out;
  EXPECT_EQ(engine::Application::persistentDataPath(), dir.string());
}

TEST_F(RunnerTest, AnAutoplayRunWithAScreenshotShowsTheGameRightAfterTheLastKick) {
  options.headless = true;
  options.autoplay = 2;
  options.screenshot = (dir / "shot.png").string();
  int code = Run();
  // Skips only if no kick was played and the capture failed. A run that did play has to pass the
  // checks below.
  if (out.find("kick 1:") == std::string::npos && err.find("no frame to capture") != std::string::npos)
    GTEST_SKIP() << "no offscreen drawing here: " << err;
  EXPECT_EQ(code, 0) << out << err;
  EXPECT_TRUE(Has(R"(kick 2: (goal|miss) )")) << out;
  // Taken in the game scene, after the second kick and before the run ends.
  std::smatch shot;
  ASSERT_TRUE(std::regex_search(out, shot, std::regex(R"(screenshot=\S+ scene=Main frame=(\d+)\n)"))) << out;
  // The order in the output stands for the order in time: the picture's line comes after the
  // second kick's.
  EXPECT_LT(out.find("kick 2:"), out.find("screenshot="));
  png_image image{};
  // libpng wants the version set before the first call. Beginning the read takes in the header,
  // which is enough for the size, and the image is then freed without reading its pixels.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, options.screenshot.c_str()));
  EXPECT_EQ(image.width, 540u);
  EXPECT_EQ(image.height, 960u);
  png_image_free(&image);
}

TEST_F(RunnerTest, AMomentOfPlayIsShotWhenItComes) {
  options.headless = true;
  options.autoplay = 3;
  options.screenshot = (dir / "miss.png").string();
  options.screenshotAt = app::ScreenshotMoment{app::ScreenshotMoment::Kind::Miss};
  int code = Run();
  if (err.find("no frame to capture") != std::string::npos) GTEST_SKIP() << "no offscreen drawing here: " << err;
  EXPECT_EQ(code, 0) << err;
  const size_t firstMiss = out.find(": miss ");
  ASSERT_NE(firstMiss, std::string::npos) << "seed 7 misses within three kicks\n" << out;
  // A search that finds nothing gives npos, which is greater than a real position, so the check
  // for the file itself completes this one.
  EXPECT_GT(out.find("screenshot="), firstMiss) << out;
  EXPECT_TRUE(std::filesystem::exists(options.screenshot));
}

TEST_F(RunnerTest, AMomentThatNeverComesIsAnErrorAndNoFile) {
  options.headless = true;
  // Without autoplay nobody kicks, so no goal can come within the 30 frames.
  options.frames = 30;
  options.screenshot = (dir / "goal.png").string();
  options.screenshotAt = app::ScreenshotMoment{app::ScreenshotMoment::Kind::Goal};
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(err.find("doredazi: no screenshot: the run ended before a goal\n"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(options.screenshot));
}

// The figures, the wall clock and the scripted player go together.
TEST_F(RunnerTest, FrameFiguresAndTheWallClockCombineWithAutoplay) {
  struct Case {
    bool stats, realtime;
  };
  // Both switches are set on each turn, because the options object is the same one throughout.
  for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.stats ? "stats " : "") + (c.realtime ? "realtime" : ""));
    options.headless = true;
    options.autoplay = 1;
    options.stats = c.stats;
    options.realtime = c.realtime;
    EXPECT_EQ(Run(FakeWallTime()), 0) << out << err;
    EXPECT_TRUE(Has(R"(kick 1: (goal|miss) )")) << out;
    EXPECT_TRUE(Has(R"(summary: kicks=1 )")) << out;
    EXPECT_TRUE(Has(R"(frames=\d+ time=[\d.]+ scene=Main\n)")) << out;
    // The line of figures must be there with stats and must be absent without it.
    EXPECT_EQ(Has(R"(frames=\d+ median=[\d.]+ms )"), c.stats) << out;
  }
}

TEST_F(RunnerTest, AMissingRemoteConfigFileIsReportedAndTheGameStillRuns) {
  options.headless = true;
  options.frames = 10;
  options.remoteConfig = (dir / "missing.json").string();
  EXPECT_EQ(Run(), 0);
  // Compares the whole of standard error, so a second message would fail the test too.
  EXPECT_EQ(err, "doredazi: --remote-config " + options.remoteConfig +
                     ": no such file; the configuration server counts as out of reach\n");
  EXPECT_NE(out.find("frames=10 "), std::string::npos);

  // Valid JSON of the wrong kind: a list where an object is needed. The unnamed stream closes at
  // the end of the statement, so the file is complete before the run reads it.
  std::ofstream(dir / "list.json") << "[1, 2]";
  options.remoteConfig = (dir / "list.json").string();
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(err.find(": not a JSON object;"), std::string::npos) << err;
}

// A window on a private X server whose sound system has no device: the
// scripted player enters the game on the wall clock, and standard error
// holds one line of our own about the sound.
TEST_F(RunnerTest, AWindowWithoutASoundDeviceSaysSoOnceAndPlaysOnTheWallClock) {
  testkit::XvfbDisplay xvfb;
  if (!xvfb.started()) GTEST_SKIP() << xvfb.why();
  for (const char* driver : {"no-such-driver", "alsa"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    {
      // The probe lives in a block of its own, so its window and sound are given up before the run
      // opens its own.
      frontend::FrontEnd probe(frontend::FrontEndOptions{});
      if (probe.mode() != frontend::FrontEndMode::Window) GTEST_SKIP() << probe.whyNotWindow();
      if (probe.whyNoSound().empty()) GTEST_SKIP() << "this machine has a sound device";
    }
    options.autoplay = 1;
    options.realtime = true;
    int code = Run(FakeWallTime());
    unsetenv("SDL_AUDIODRIVER");
    // Only a run without a window closes with the summary line.
    if (Has(R"(frames=\d+ time=)")) GTEST_SKIP() << "the X server refused this run its window";
    EXPECT_EQ(code, 0) << out << err;
    EXPECT_EQ(err, "doredazi: no audio device: sound off\n");
    EXPECT_TRUE(Has(R"(kick 1: (goal|miss) )")) << out;
  }
}

TEST_F(RunnerTest, AWindowWithADisplayUnlessHeadlessOffscreenForScreenshotsAndFigures) {
  // A display brings a front end unless the run is headless. A screenshot or the figures bring one
  // in either case, even with no display, as the last row shows.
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
  // The value is copied because setenv may invalidate the pointer that getenv gave. The old
  // pointer is used later only to tell whether the variable was set.
  std::string saved = oldDisplay ? oldDisplay : "";
  const char* oldWayland = std::getenv("WAYLAND_DISPLAY");
  std::string savedWayland = oldWayland ? oldWayland : "";
  // Taken away so that DISPLAY alone decides the cases.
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
  // If it was not set before, it is still unset here and there is nothing to put back.
  if (oldWayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

}  // namespace
