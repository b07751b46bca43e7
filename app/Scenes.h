#pragma once
#include <string>

namespace app {

// Registers every scene of the application; the first is the start scene.
void RegisterScenes();
// A scene of --scene that the start-up enters in place of the menu (the
// engagement modules need the application manager); the others start alone.
bool EnteredAfterStartUp(const std::string& scene);

}  // namespace app
