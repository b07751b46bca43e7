#pragma once

namespace app {

// The main menu scene ("MainMenu").
void RegisterMenuScenes();

}  // namespace app
