#include "core/utils/MenuInputManager.h"

#include "engine/Application.h"
#include "engine/input/Input.h"

namespace StandardModules {

MenuInputManager::MenuInputManager() {
  RegisterMessage("QuitGame", &MenuInputManager::QuitGame);
  RegisterMessage("QuitGamePopup", &MenuInputManager::QuitGamePopup);
}

bool MenuInputManager::BackPress() { return engine::Input::GetKeyDown(engine::KeyCode::Escape); }

void MenuInputManager::QuitGame() { engine::Application::Quit(); }

// Kept so that scenes bound to it still load; this game has no quit pop-up.
void MenuInputManager::QuitGamePopup() {}

}  // namespace StandardModules
