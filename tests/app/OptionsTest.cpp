#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<app::Options> Parse(const std::vector<std::string>& args, std::string& error) {
  std::string program = "doredazi";
  std::vector<std::string> copies = args;
  std::vector<char*> argv{program.data()};
  for (auto& a : copies) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(OptionsTest, GoodCommandLines) {
  std::string error;
  auto o = Parse({"--headless", "--autoplay", "9", "--frames", "12", "--dt", "0.02", "--seed", "7", "--data-dir", "/tmp/d",
                  "--realtime", "--verbose", "--stats", "--until-scene", "MainMenu"},
                 error);
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->autoplay, 9);
  EXPECT_FLOAT_EQ(o->dt, 0.02f);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_TRUE(o->realtime);
  EXPECT_TRUE(o->verbose);
  EXPECT_TRUE(o->stats);
  EXPECT_EQ(o->untilScene, "MainMenu");
  auto defaults = Parse({}, error);
  ASSERT_TRUE(defaults);
  EXPECT_FALSE(defaults->headless);
  EXPECT_EQ(defaults->frames, -1);
  EXPECT_EQ(defaults->autoplay, 0);
  EXPECT_FLOAT_EQ(defaults->dt, 1.0f / 60.0f);
}

TEST(OptionsTest, BadCommandLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "many"}, "bad value 'many' for --frames"},
      {{"--dt", "0"}, "bad value '0' for --dt"},
      {{"--dt", "5"}, "bad value '5' for --dt"},
      {{"--autoplay", "0"}, "bad value '0' for --autoplay"},
      {{"--until-scene"}, "--until-scene needs a value"},
      {{"--bogus"}, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string error;
    EXPECT_FALSE(Parse(c.args, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error = "x";
  EXPECT_FALSE(Parse({"--help"}, error));
  EXPECT_EQ(error, "") << "help is not an error";
}

}  // namespace
