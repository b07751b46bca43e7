#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool realtime = false;
  bool verbose = false;
  bool stats = false;
  int autoplay = 0;  // kicks the scripted player takes in "Main" (headless)
  int frames = -1;  // -1: until the application quits (headless: a default)
  float dt = 1.0f / 60.0f;
  std::optional<unsigned long long> seed;
  std::string dataDir;
  std::string screenshot;
  std::string remoteConfig;  // the remote-configuration server file
  std::string scene;         // a scene to start in instead of the start-up (the practice scenes)
  bool offline = false;
  bool allowOfflineMode = false;
  std::string link;  // a dynamic link to open the application with
  std::vector<std::string> rest;  // sub-command words
};

// Parses the command line; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string UsageText();

}  // namespace app
