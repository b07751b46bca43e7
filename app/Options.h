#pragma once
#include <optional>
#include <string>

#include "app/ScreenshotMoment.h"

namespace app {

struct Options {
  bool headless = false;
  bool realtime = false;
  bool verbose = false;
  bool stats = false;
  int autoplay = 0;  // kicks the scripted player takes in "Main"
  int frames = -1;  // -1: until the application quits (headless: a default)
  float dt = 1.0f / 60.0f;
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::string screenshot;
  std::optional<ScreenshotMoment> screenshotAt;  // none: the last frame, or the last kick's decision
  std::string remoteConfig;  // the remote-configuration server file
  std::string scene;         // a scene to start in instead of the start-up (the practice scenes)
  std::string untilScene;    // stop once this scene is active
  bool offline = false;
  bool allowOfflineMode = false;
  std::string playTests;  // a play-test file, or the name of a shipped list
  std::string link;       // a dynamic link to open the application with
};

// Parses the command line. On a refused one returns nothing and fills
// `error` with one line naming the option and the reason; on --help returns
// nothing and leaves `error` empty.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string UsageText();
// What to print after a refusal.
std::string UsageHint();

}  // namespace app
