#include "app/Runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"

namespace {

TEST(RunnerTest, AHeadlessSessionRunsItsFramesAndExitsZero) {
  auto dir = std::filesystem::temp_directory_path() / ("doredazi-runner-" + std::to_string(::getpid()));
  app::Options o;
  o.headless = true;
  o.frames = 3;  // the splash is still up: it hands over to "_preload" on the fifth frame
  o.dataDir = dir.string();
  o.seed = 3;
  testing::internal::CaptureStdout();
  int code = app::RunHeadless(o);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("frames=3 "), std::string::npos) << out;
  EXPECT_NE(out.find(" scene="), std::string::npos) << out;
  EXPECT_EQ(engine::Application::persistentDataPath(), dir.string());
  std::filesystem::remove_all(dir);
}

TEST(RunnerTest, AHeadlessSessionStopsOnceTheSceneItWaitsForIsActive) {
  auto dir = std::filesystem::temp_directory_path() / ("doredazi-runner-until-" + std::to_string(::getpid()));
  app::Options o;
  o.headless = true;
  o.untilScene = "_preload";
  o.dataDir = dir.string();
  o.seed = 3;
  testing::internal::CaptureStdout();
  int code = app::RunHeadless(o);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find(" scene=_preload"), std::string::npos) << out;
  int frames = std::stoi(out.substr(out.find("frames=") + 7));
  EXPECT_GT(frames, 1) << "the splash loads it in the background";
  EXPECT_LT(frames, 30) << out;
  std::filesystem::remove_all(dir);
}

}  // namespace
