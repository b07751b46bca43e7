#pragma once
#include <optional>
#include <string>
#include <vector>

namespace StandardModules::VxPlayTests {

// One step of a scripted play test.
struct PlayTestStep {
  enum class Kind {
    Scene,           // scene NAME: load the scene
    WaitScene,       // wait-scene NAME [SECONDS]
    WaitText,        // wait-text TEXT [SECONDS]: a shown text holds TEXT
    WaitObject,      // wait-object NAME [SECONDS]: an active object of that name
    Tap,             // tap TEXT: press and release on the shown text
    TapObject,       // tap-object NAME
    Key,             // key escape|space|return: held for a frame
    Frames,          // frames N
    Seconds,         // seconds S (engine time)
    ExpectText,      // expect-text TEXT
    ExpectNoText,    // expect-no-text TEXT
    ExpectObject,    // expect-object NAME
    ExpectNoObject,  // expect-no-object NAME
    ExpectLog,       // expect-log TEXT: a log line of this test holds TEXT
    TimeScale,       // timescale X
  };
  Kind kind = Kind::Frames;
  std::string text;  // the name or text
  double number = 0;  // the count, seconds or time limit
  int line = 0;
};

struct PlayTest {
  std::string name;
  std::vector<PlayTestStep> steps;
};

// A list of play tests in text: "test NAME" begins a test, each further
// line is one step of it (see PlayTestStep), '#' begins a comment. A text
// or name is one word or a phrase in double quotes.
struct PlayTestScript {
  std::string source;
  std::vector<PlayTest> tests;

  static constexpr double kDefaultWaitSeconds = 10;

  // Nothing, with "SOURCE:LINE: reason" in `error`, for a list that cannot be run.
  static std::optional<PlayTestScript> Parse(const std::string& text, const std::string& source, std::string& error);
  // A file, or else the shipped list of that name ("PlayTests/NAME").
  static std::optional<PlayTestScript> Load(const std::string& fileOrName, std::string& error);
};

}  // namespace StandardModules::VxPlayTests
