/*
 * Turns the command line into an Options value with one table of option rows. ParseOptions looks
 * each argument up with Find, fetches a value if the row wants one and calls the row's take
 * function, which stores it or returns the reason for refusing; UsageText prints its lines from
 * the same rows. Checks across several options wait for Combinations, after the last argument, so
 * options may come in any order. An option given twice is taken twice, and the later value stands.
 */
#include "app/Options.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "app/NumberText.h"

namespace app {
namespace {

// One option of the command line: its value (none for a switch), its help
// line, and how it takes the value: the reason it refuses one, or "".
struct OptionSpec {
  // The row keeps pointers and no copies of the texts, so they must live as long as the table, as
  // string literals do.
  const char* name;
  const char* value;  // e.g. "N", shown in the help; nullptr: a switch
  // Read only when `value` is set, so a switch can leave it null.
  const char* needs;  // the value in words, for "needs ..."
  const char* help;
  std::function<std::string(Options& o, const std::string& value)> take;
};

constexpr int kMaxFrames = 1'000'000'000;
constexpr int kMaxKicks = 100'000;

// The pointer to member names a field without an object; the function applies it to whichever
// Options is being parsed, so the shared table holds no state of a run.
OptionSpec Switch(const char* name, bool Options::*flag, const char* help) {
  return {name, nullptr, nullptr, help, [flag](Options& o, const std::string&) {
            o.*flag = true;
            return std::string();
          }};
}

// Takes whatever text it gets. An empty one is stored too and then counts as not given wherever
// the field is tested with empty().
OptionSpec Text(const char* name, const char* value, const char* needs, std::string Options::*field,
                const char* help) {
  return {name, value, needs, help, [field](Options& o, const std::string& v) {
            o.*field = v;
            return std::string();
          }};
}

// The field changes only on success. A number too large for T already fails in WholeNumber and
// gets the same message as one outside the bounds; "--frames 0" is refused because the minimum is
// 1.
template <class T>
std::string TakeWhole(T& field, const std::string& text, T min, T max) {
  auto n = WholeNumber<T>(text);
  if (!n || *n < min || *n > max)
    return "'" + text + "' is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  field = *n;
  return "";
}

std::string TakeSeconds(float& field, const std::string& text) {
  auto seconds = DecimalNumber(text);
  // Both ends are tested before narrowing to float: 0 and 1.5 are refused, 1 is taken, and 0.02
  // gives 50 frames to the second.
  if (!seconds || *seconds <= 0 || *seconds > 1) return "'" + text + "' is not a number of seconds above 0 and at most 1";
  field = static_cast<float>(*seconds);
  return "";
}

std::string TakeSeed(std::optional<unsigned long long>& field, const std::string& text) {
  unsigned long long seed = 0;
  // TakeWhole needs a plain number to write to, so the optional is set only after success. The
  // bounds span the whole type; "-1" is still refused, since from_chars accepts no minus for an
  // unsigned type.
  std::string refused = TakeWhole(seed, text, 0ULL, ~0ULL);
  if (refused.empty()) field = seed;
  return refused;
}

std::string TakeMoment(std::optional<ScreenshotMoment>& field, const std::string& text) {
  // A failed parse empties the field, which does not matter because the refusal ends the parsing.
  field = ScreenshotMoment::Parse(text);
  return field ? "" : "'" + text + "' is not a frame number from 1 or one of " + ScreenshotMoment::Names();
}

// In the order the help lists them; a new option is one more row.
const std::vector<OptionSpec>& Specs() {
  using O = Options;
  // Built on the first call and never changed, so the pointers Find returns stay valid.
  static const std::vector<OptionSpec> specs{
      Switch("--headless", &O::headless, "run without a window"),
      {"--frames", "N", "a number", "run N frames, then exit (headless default 600)",
       [](O& o, const std::string& v) { return TakeWhole(o.frames, v, 1, kMaxFrames); }},
      {"--autoplay", "N", "a number", "play N kicks in the game scene with a scripted player, then exit",
       [](O& o, const std::string& v) { return TakeWhole(o.autoplay, v, 1, kMaxKicks); }},
      {"--dt", "S", "a number of seconds", "fixed frame length in seconds (default 1/60)",
       [](O& o, const std::string& v) { return TakeSeconds(o.dt, v); }},
      Switch("--realtime", &O::realtime, "pace frames to the wall clock"),
      {"--seed", "S", "a number", "seed the random source",
       [](O& o, const std::string& v) { return TakeSeed(o.seed, v); }},
      Text("--data-dir", "DIR", "a folder", &O::dataDir, "folder for saves and preferences"),
      Text("--screenshot", "FILE", "a file", &O::screenshot,
           "write a PNG of the last frame (with --autoplay: of the last kick's decision)"),
      {"--screenshot-at", "WHEN", "a moment",
       "the screenshot's frame: a frame number, or aim, flight, goal, miss, wall or gameover",
       [](O& o, const std::string& v) { return TakeMoment(o.screenshotAt, v); }},
      Switch("--stats", &O::stats, "print frame-time figures at exit"),
      Switch("--verbose", &O::verbose, "debug build: the engine log goes to standard error"),
      Text("--remote-config", "FILE", "a file", &O::remoteConfig,
           "the remote-configuration server (default assets/remote_config.json)"),
      Switch("--offline", &O::offline, "no network: the configuration server cannot be reached"),
      Switch("--allow-offline", &O::allowOfflineMode, "let the start-up go on without a connection"),
      Text("--scene", "NAME", "a scene name", &O::scene,
           "start in a scene the game never opens: Practice, DemoShoot, DemoKeeper, DeviceFacts, CarriedOver "
           "(the hub of the carried-over modules' test scenes) or Engagement (the engagement modules, after the "
           "start-up)"),
      Text("--until-scene", "NAME", "a scene name", &O::untilScene,
           "stop after the first frame in which scene NAME is active (for timing the start-up)"),
      Text("--play-tests", "FILE|NAME", "a file or a list name", &O::playTests,
           "run scripted play tests (a file, or a shipped list such as carried-over); results go to "
           "Logs/VxPlayTestsResults.txt, the exit status is 1 when one failed"),
      Text("--link", "URL", "a link", &O::link,
           "open the application with a dynamic link (logged once the start-up subscribes its receiver)"),
  };
  return specs;
}

const OptionSpec* Find(std::string_view name) {
  auto& specs = Specs();
  // The whole argument must equal the name, so "--frames=10" finds no row; the value has to be an
  // argument of its own.
  auto it = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return name == s.name; });
  return it == specs.end() ? nullptr : &*it;
}

// Options that only mean something together, or not at all together.
std::string Combinations(const Options& o) {
  if (o.screenshotAt && o.screenshot.empty()) return "--screenshot-at needs --screenshot FILE";
  if (!o.playTests.empty() && o.autoplay > 0) return "--play-tests does not go with --autoplay";
  // The default of -1 marks --frames as not given, so any value from 0 up means it was.
  if (o.autoplay > 0 && o.frames >= 0) return "--frames does not go with --autoplay: an autoplay run ends after its kicks";
  // Only a moment given as a frame number can be compared. With --frames 600, frame 600 passes and
  // frame 601 is refused.
  if (o.screenshotAt && o.screenshotAt->kind == ScreenshotMoment::Kind::Frame && o.frames >= 0 &&
      o.screenshotAt->number > o.frames)
    return "--screenshot-at: frame " + std::to_string(o.screenshotAt->number) + " comes after the last frame (--frames " +
           std::to_string(o.frames) + ")";
  return "";
}

}  // namespace

std::string UsageText() {
  std::string text =
      "usage: doredazi [options]\n"
      "       doredazi save show|write|teams ...   (doredazi save --help)\n";
  auto left = [](const OptionSpec& s) { return std::string("  ") + s.name + (s.value ? std::string(" ") + s.value : ""); };
  size_t column = 0;
  // The help column starts two spaces after the longest left side: "--play-tests FILE|NAME" with
  // its indent takes 24 characters, so the help begins after 26.
  for (const OptionSpec& s : Specs()) column = std::max(column, left(s).size() + 2);
  for (const OptionSpec& s : Specs()) {
    std::string line = left(s);
    line.resize(column, ' ');
    text += line + s.help + "\n";
  }
  return text;
}

std::string UsageHint() { return "try 'doredazi --help' for the options\n"; }

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Acts when the loop reaches it, so a bad option further left is reported instead of the help.
    if (arg == "--help" || arg == "-h") {
      error.clear();
      return std::nullopt;
    }
    const OptionSpec* spec = Find(arg);
    if (!spec) {
      error = arg.rfind("-", 0) == 0 ? "unknown option " + arg : "unexpected argument '" + arg + "'";
      return std::nullopt;
    }
    std::string value;
    if (spec->value) {
      if (i + 1 >= argc) {
        error = arg + " needs " + spec->needs;
        return std::nullopt;
      }
      // Moves the loop past the value, so it is not looked up as an option next.
      value = argv[++i];
      // Two leading dashes are read as a forgotten value, as in "--seed --stats". A single dash
      // passes, so "-5" reaches the take function and gets its more exact reason.
      if (value.rfind("--", 0) == 0) {
        error = arg + " needs " + spec->needs + ", not the option " + value;
        return std::nullopt;
      }
    }
    if (std::string refused = spec->take(o, value); !refused.empty()) {
      error = arg + ": " + refused;
      return std::nullopt;
    }
  }
  if (std::string refused = Combinations(o); !refused.empty()) {
    error = refused;
    return std::nullopt;
  }
  return o;
}

}  // namespace app
