#include "app/Runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Application.h"

namespace {

TEST(RunnerTest, AHeadlessSessionRunsItsFramesAndExitsZero) {
  auto dir = std::filesystem::temp_directory_path() / ("doredazi-runner-" + std::to_string(::getpid()));
  app::Options o;
  o.headless = true;
  o.frames = 5;
  o.dataDir = dir.string();
  o.seed = 3;
  testing::internal::CaptureStdout();
  int code = app::RunHeadless(o);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("frames=5 "), std::string::npos) << out;
  EXPECT_NE(out.find(" scene="), std::string::npos) << out;
  EXPECT_EQ(engine::Application::persistentDataPath(), dir.string());
  std::filesystem::remove_all(dir);
}

}  // namespace
