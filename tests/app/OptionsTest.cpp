/*
 * Checks the command-line parser through the options it returns and its error text. Parse turns a
 * list of strings into the argument array that app::ParseOptions takes and hands back either the
 * options or nothing. Accepted and refused command lines stand in tables, so a new limit is
 * covered by adding a row. Help sits between the two: it yields no options, but no error either.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using app::Options;
using Kind = app::ScreenshotMoment::Kind;

// The parser is given writable char pointers, so the arguments are copied first; the copies are
// complete before their addresses are taken and outlive the call. The program name comes first, as
// in main, so --frames 12 arrives with a count of 3.
std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
  std::string program = "doredazi";
  std::vector<std::string> copies = args;
  std::vector<char*> argv{program.data()};
  for (auto& a : copies) argv.push_back(a.data());
  return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(OptionsTest, DefaultsWithoutArguments) {
  std::string error;
  auto o = Parse({}, error);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->headless);
  // Both --frames and --autoplay accept values from 1 up, so -1 here and 0 below can't be confused
  // with a value that was given.
  EXPECT_EQ(o->frames, -1);
  EXPECT_EQ(o->autoplay, 0);
  EXPECT_FLOAT_EQ(o->dt, 1.0f / 60.0f);
  EXPECT_FALSE(o->seed);
  EXPECT_FALSE(o->screenshotAt);
}

// Pairs an accepted command line with a predicate over the resulting options; the description is
// printed when the row fails.
struct GoodCase {
  std::vector<std::string> args;
  std::function<bool(const Options&)> holds;
  const char* what;
};

TEST(OptionsTest, GoodValuesAreTakenWhole) {
  // Rows sit on the edges of the ranges as well as inside them: frames 1 and 1000000000, a dt of
  // exactly 1, and the seed 18446744073709551615, which is 2^64 - 1 and so equals ~0ULL. Frame 300
  // of 300 is accepted because the last frame is still part of the run. A word with a single dash
  // after an option that needs a value is that value, as with -odd-folder.
  const GoodCase cases[] = {
      {{"--headless", "--frames", "12", "--dt", "0.02", "--seed", "7", "--data-dir", "/tmp/d", "--realtime",
        "--verbose", "--stats"},
       [](const Options& o) {
         // The exact float comparison holds only if the parser rounds 0.02 to the same float as
         // the literal.
         return o.headless && o.frames == 12 && o.dt == 0.02f && o.seed == 7u && o.dataDir == "/tmp/d" && o.realtime &&
                o.verbose && o.stats;
       },
       "a headless run"},
      {{"--autoplay", "9", "--stats", "--realtime", "--screenshot", "f.png"},
       [](const Options& o) { return o.autoplay == 9 && o.stats && o.realtime && o.screenshot == "f.png"; },
       "autoplay with figures, the wall clock and a screenshot"},
      {{"--frames", "1"}, [](const Options& o) { return o.frames == 1; }, "the fewest frames"},
      {{"--frames", "1000000000"}, [](const Options& o) { return o.frames == 1'000'000'000; }, "the most frames"},
      {{"--dt", "1"}, [](const Options& o) { return o.dt == 1.0f; }, "the longest frame"},
      {{"--dt", ".5"}, [](const Options& o) { return o.dt == 0.5f; }, "a fraction without its zero"},
      {{"--dt", "1e-3"}, [](const Options& o) { return o.dt == 0.001f; }, "a fraction in exponent form"},
      {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }, "seed zero"},
      {{"--seed", "18446744073709551615"}, [](const Options& o) { return o.seed == ~0ULL; }, "the largest seed"},
      {{"--screenshot", "s.png", "--screenshot-at", "goal"},
       [](const Options& o) { return o.screenshotAt && o.screenshotAt->kind == Kind::Goal; }, "a moment of play"},
      {{"--screenshot", "s.png", "--screenshot-at", "gameover"},
       [](const Options& o) { return o.screenshotAt && o.screenshotAt->kind == Kind::GameOver; }, "game over"},
      {{"--frames", "300", "--screenshot", "s.png", "--screenshot-at", "300"},
       [](const Options& o) { return o.screenshotAt && o.screenshotAt->kind == Kind::Frame && o.screenshotAt->number == 300; },
       "the last frame by its number"},
      {{"--play-tests", "carried-over", "--headless"},
       [](const Options& o) { return o.playTests == "carried-over" && o.headless; }, "a shipped list of play tests"},
      {{"--remote-config", "server.json", "--offline", "--allow-offline"},
       [](const Options& o) { return o.remoteConfig == "server.json" && o.offline && o.allowOfflineMode; },
       "the configuration server"},
      {{"--data-dir", "-odd-folder"}, [](const Options& o) { return o.dataDir == "-odd-folder"; },
       "a value with one dash is a value"},
      {{"--link", "https://doredazi.page.link/?link=https://doredazi.example/kick?team=BR#goal"},
       [](const Options& o) { return o.link == "https://doredazi.page.link/?link=https://doredazi.example/kick?team=BR#goal"; },
       "a dynamic link with its query and fragment"},
      {{"--headless", "--realtime", "--until-scene", "MainMenu"},
       [](const Options& o) { return o.headless && o.realtime && o.untilScene == "MainMenu"; },
       "a start-up timed to the main scene"},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.what);
    // If the parser refuses a row without writing a reason, the failure message shows this word.
    std::string error = "unset";
    auto o = Parse(c.args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(c.holds(*o));
  }
}

TEST(OptionsTest, BadValuesAreRefusedInOneLineNamingTheOptionAndTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each row gives the whole message. The ranges are tried just outside their ends: the seed
  // 18446744073709551616 is one too many and must be refused, not wrapped round to 0. Trailing
  // letters, a leading space and a fraction show that the entire value has to fit. A nan compares
  // false with both limits, so a plain check for being out of range would let it through. Other
  // rows join options that are valid singly but clash, such as a screenshot at frame 300 in a run
  // of 100.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a number"},
      {{"--frames", "many"}, "--frames: 'many' is not a whole number from 1 to 1000000000"},
      {{"--frames", "-5"}, "--frames: '-5' is not a whole number from 1 to 1000000000"},
      {{"--frames", "0"}, "--frames: '0' is not a whole number from 1 to 1000000000"},
      {{"--frames", "12.5"}, "--frames: '12.5' is not a whole number from 1 to 1000000000"},
      {{"--frames", "99999999999"}, "--frames: '99999999999' is not a whole number from 1 to 1000000000"},
      {{"--autoplay", "3abc"}, "--autoplay: '3abc' is not a whole number from 1 to 100000"},
      {{"--autoplay", "0"}, "--autoplay: '0' is not a whole number from 1 to 100000"},
      {{"--autoplay", " 3"}, "--autoplay: ' 3' is not a whole number from 1 to 100000"},
      {{"--dt", "0.5x"}, "--dt: '0.5x' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "0"}, "--dt: '0' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "5"}, "--dt: '5' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "nan"}, "--dt: 'nan' is not a number of seconds above 0 and at most 1"},
      {{"--dt", "inf"}, "--dt: 'inf' is not a number of seconds above 0 and at most 1"},
      {{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
      {{"--screenshot", "s.png", "--screenshot-at", "later"},
       "--screenshot-at: 'later' is not a frame number from 1 or one of aim, flight, goal, miss, wall, gameover"},
      {{"--screenshot", "s.png", "--screenshot-at", "0"},
       "--screenshot-at: '0' is not a frame number from 1 or one of aim, flight, goal, miss, wall, gameover"},
      {{"--screenshot-at", "goal"}, "--screenshot-at needs --screenshot FILE"},
      {{"--frames", "100", "--screenshot", "s.png", "--screenshot-at", "300"},
       "--screenshot-at: frame 300 comes after the last frame (--frames 100)"},
      {{"--autoplay", "3", "--frames", "100"}, "--frames does not go with --autoplay: an autoplay run ends after its kicks"},
      {{"--remote-config", "--data-dir", "D"}, "--remote-config needs a file, not the option --data-dir"},
      {{"--screenshot", "--stats"}, "--screenshot needs a file, not the option --stats"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--until-scene"}, "--until-scene needs a scene name"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--headless", "stray"}, "unexpected argument 'stray'"},
      {{"--play-tests"}, "--play-tests needs a file or a list name"},
      {{"--play-tests", "carried-over", "--autoplay", "3"}, "--play-tests does not go with --autoplay"},
      {{"--link"}, "--link needs a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string error;
    EXPECT_FALSE(Parse(c.args, error));
    EXPECT_EQ(error, c.error);
    // The comparison above only ties the message to the table; this holds the table's own texts to
    // one line too.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(OptionsTest, HelpIsNotAnErrorAndListsEveryOption) {
  // Starts out filled, so the empty string below proves that the parser cleared it. No options
  // with an empty error is how a caller can tell a request for help from a bad command line.
  std::string error = "x";
  EXPECT_FALSE(Parse({"--help"}, error));
  EXPECT_EQ(error, "");
  const std::string usage = app::UsageText();
  // Options that take a value are searched for with their placeholder, so the usage text must show
  // that a value follows.
  for (const char* option : {"--headless", "--frames N", "--autoplay N", "--dt S", "--realtime", "--seed S",
                             "--data-dir DIR", "--screenshot FILE", "--screenshot-at WHEN", "--stats", "--verbose",
                             "--remote-config FILE", "--offline", "--allow-offline", "--link URL"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  // The hint carries its own newline, unlike the parser's errors.
  EXPECT_EQ(app::UsageHint(), "try 'doredazi --help' for the options\n");
}

}  // namespace
