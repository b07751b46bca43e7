#include "app/Autoplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "app/Runner.h"
#include "engine/PlayerPrefs.h"

namespace {

int CountLines(const std::string& text, const std::regex& line) {
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
}

// A seeded demo plays its kicks; the first miss of a run continues and the
// next opens game over, and the wall stands from the seventh goal.
TEST(AutoplayTest, ASeededSessionPlaysItsKicksAndContinuesBeforeGameOver) {
  auto dir = std::filesystem::temp_directory_path() / ("doredazi-autoplay-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  app::Options o;
  o.headless = true;
  o.autoplay = 20;
  o.seed = 7;
  o.dataDir = dir.string();
  testing::internal::CaptureStdout();
  int code = app::Run(o);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0) << out;
  EXPECT_EQ(CountLines(out, std::regex(R"(kick \d+: (goal|miss) area=\w+ score=\d+ best=\d+ keeper=Goalkeeper: [^\n]+)")),
            20)
      << out;
  EXPECT_NE(out.find("summary: kicks=20 "), std::string::npos) << out;
  // Which kicks go in depends on the keeper; the flow around them does not.
  const size_t firstMiss = out.find(": miss ");
  if (firstMiss != std::string::npos) {
    EXPECT_NE(out.find("continue: run goes on", firstMiss), std::string::npos) << out;
    EXPECT_LT(out.find("continue: run goes on"), out.find("game over: score=")) << out;
  }
  if (std::regex_search(out, std::regex(R"(: goal area=\w+ score=7 )"))) {
    EXPECT_NE(out.find("wall_from=7"), std::string::npos) << out;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
