/*
 * Turns the text of a play-test list into tests with their steps, refusing the whole list at the
 * first line that cannot be run. Load finds the text, on disk or else among the shipped assets,
 * and hands it to Parse, which goes line by line. The first word is looked up in the command
 * table, and the entry found there decides what ReadArguments demands next. All reading of one
 * line shares one stream, so each helper goes on where the last one stopped. A non-empty reason
 * from ReadArguments becomes the error, with source and line number.
 */
#include "carried_over/playtests/PlayTestScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace StandardModules::VxPlayTests {
namespace {

using Kind = PlayTestStep::Kind;

// What a step takes after its command.
enum class Takes { Word, Text, WordAndLimit, TextAndLimit, Count, Seconds, Scale, KeyName };

struct Command {
  const char* name;
  Kind kind;
  Takes takes;
};

// The row alone picks the argument rules, so commands with the same Takes share one branch of
// ReadArguments. A new Kind can be written in a list only once it has a row here.
constexpr Command kCommands[] = {
    {"scene", Kind::Scene, Takes::Word},
    {"wait-scene", Kind::WaitScene, Takes::WordAndLimit},
    {"wait-text", Kind::WaitText, Takes::TextAndLimit},
    {"wait-object", Kind::WaitObject, Takes::WordAndLimit},
    {"tap", Kind::Tap, Takes::Text},
    {"tap-object", Kind::TapObject, Takes::Word},
    {"key", Kind::Key, Takes::KeyName},
    {"frames", Kind::Frames, Takes::Count},
    {"seconds", Kind::Seconds, Takes::Seconds},
    {"expect-text", Kind::ExpectText, Takes::Text},
    {"expect-no-text", Kind::ExpectNoText, Takes::Text},
    {"expect-object", Kind::ExpectObject, Takes::Word},
    {"expect-no-object", Kind::ExpectNoObject, Takes::Word},
    {"expect-log", Kind::ExpectLog, Takes::Text},
    {"timescale", Kind::TimeScale, Takes::Scale},
};

// The carriage return counts as blank, so a list with Windows line ends, which Load reads in
// binary, gives the same names and steps.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Reads the next word or quoted phrase; false with `why` when there is none.
bool NextText(std::istringstream& in, std::string& out, std::string& why) {
  in >> std::ws;
  // A quoted phrase runs to the next quote, spaces included; there is no way to put a quote inside
  // it.
  if (in.peek() == '"') {
    in.get();
    std::getline(in, out, '"');
    // getline reaches the end of the line only when it met no closing quote. A closing quote as
    // the last character stops it just before that, so eof is still unset.
    if (in.eof()) {
      why = "the quote is not closed";
      return false;
    }
  } else if (!(in >> out)) {
    why = "needs a value";
    return false;
  }
  if (out.empty()) why = "the text is empty";
  return !out.empty();
}

bool NextNumber(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  size_t used = 0;
  try {
    out = std::stod(word, &used);
  } catch (const std::exception&) {
    return false;
  }
  // stod stops at the first character it cannot use, so "5s" uses 1 of 2 characters and is
  // refused. It does accept "inf" and "nan", which the second test turns away.
  return used == word.size() && std::isfinite(out);
}

bool AtEnd(std::istringstream& in) {
  in >> std::ws;
  return in.peek() == std::char_traits<char>::eof();
}

// Fills the step from the rest of its line; the reason when it cannot.
std::string ReadArguments(Takes takes, std::istringstream& in, PlayTestStep& step) {
  std::string why;
  switch (takes) {
    case Takes::Word:
    case Takes::Text:
    case Takes::KeyName:
      if (!NextText(in, step.text, why)) return why;
      if (takes == Takes::KeyName && step.text != "escape" && step.text != "space" && step.text != "return")
        return "the key is one of escape, space, return";
      break;
    case Takes::WordAndLimit:
    case Takes::TextAndLimit:
      if (!NextText(in, step.text, why)) return why;
      step.number = PlayTestScript::kDefaultWaitSeconds;
      // The limit may be left out, and then the default above stands. `wait-text Ready 30` gives
      // 30, while 0 or 901 is refused.
      if (!AtEnd(in) && (!NextNumber(in, step.number) || step.number <= 0 || step.number > 900))
        return "the time limit is a number of seconds above 0, at most 900";
      break;
    case Takes::Count:
      // Comparing with the floor refuses fractions: 2.5 has the floor 2 and fails, 3 passes.
      if (!NextNumber(in, step.number) || step.number < 1 || step.number > 1e6 || std::floor(step.number) != step.number)
        return "needs a whole number of frames from 1";
      break;
    case Takes::Seconds:
      if (!NextNumber(in, step.number) || step.number <= 0 || step.number > 900)
        return "needs a number of seconds above 0, at most 900";
      break;
    case Takes::Scale:
      if (!NextNumber(in, step.number) || step.number <= 0 || step.number > 100)
        return "needs a time scale above 0, at most 100";
      break;
  }
  // An unquoted phrase ends up here: `tap Play now` takes "Play" as its text, and the "now" left
  // over refuses the line.
  return AtEnd(in) ? "" : "has more after its value (quote a text with spaces)";
}

}  // namespace

std::optional<PlayTestScript> PlayTestScript::Parse(const std::string& text, const std::string& source,
                                                    std::string& error) {
  PlayTestScript script;
  script.source = source;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  // Captures by reference, so the line number in the error is that of the line being read when it
  // is called.
  auto refuse = [&](const std::string& why) {
    error = source + ":" + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(lines, raw)) {
    ++number;
    std::string line = Trim(raw);
    // Only a '#' at the start makes a comment; further along it is read as part of the line.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "test") {
      // Everything after the four letters of "test" is the name, so it may hold spaces without
      // quotes, and quotes would stay in it.
      std::string name = Trim(line.substr(4));
      if (name.empty()) return refuse("a test needs a name");
      script.tests.push_back({name, {}});
      continue;
    }
    auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                [&](const Command& c) { return word == c.name; });
    if (command == std::end(kCommands)) return refuse("unknown step '" + word + "'");
    // The step is added to the last test below, and back() on an empty list would be undefined.
    if (script.tests.empty()) return refuse("'" + word + "' comes before the first 'test' line");
    PlayTestStep step;
    step.kind = command->kind;
    step.line = number;
    std::string why = ReadArguments(command->takes, in, step);
    if (!why.empty()) return refuse(word + " " + why);
    script.tests.back().steps.push_back(std::move(step));
  }
  if (script.tests.empty()) return refuse("no tests");
  for (const PlayTest& test : script.tests)
    if (test.steps.empty()) {
      // This error names the test instead of a line, because a PlayTest does not keep its line
      // number.
      error = source + ": the test '" + test.name + "' has no steps";
      return std::nullopt;
    }
  return script;
}

std::optional<PlayTestScript> PlayTestScript::Load(const std::string& fileOrName, std::string& error) {
  // With an error code the check returns false instead of throwing, and the look-up goes on to the
  // shipped lists.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(fileOrName, ignored)) {
    std::ifstream in(fileOrName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      error = fileOrName + ": cannot be read";
      return std::nullopt;
    }
    return Parse(text.str(), fileOrName, error);
  }
  // A name with a slash, backslash or dot counts as a path, so a missing file ends in the error
  // below without a look among the resources.
  bool plainName = !fileOrName.empty() && fileOrName.find_first_of("/.\\") == std::string::npos;
  auto shipped = plainName ? engine::Resources::Load<engine::TextAsset>("PlayTests/" + fileOrName) : nullptr;
  if (!shipped) {
    error = "no play-test file or shipped list named '" + fileOrName + "'";
    return std::nullopt;
  }
  return Parse(shipped->text, "PlayTests/" + fileOrName, error);
}

}  // namespace StandardModules::VxPlayTests
