#pragma once
#include <string>

namespace app {

struct StartupOptions {
  std::string remoteConfigFile;  // the configuration "server"; empty: assets/remote_config.json
  bool offline = false;          // no network: the server cannot be reached
  bool allowOfflineMode = false; // the manager's scene setting
  std::string link;              // a dynamic link the application is opened with; empty: none
  std::string nextLevelName = "MainMenu";  // the scene the start-up enters
};

// Connects the framework core to the layers above it and applies the
// start-up's options; call before the first scene loads.
void InstallStartup(const StartupOptions& options);

// The splash scene (the start scene), "_preload" with "__app", and a
// placeholder main menu until the menu's own scene is registered.
void RegisterStartupScenes();

}  // namespace app
