#pragma once

namespace app {

// Registers every scene of the application; the first is the start scene.
void RegisterScenes();

}  // namespace app
