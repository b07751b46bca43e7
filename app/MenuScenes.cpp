/*
 * Ties the scene name "MainMenu" to the function that builds it.
 */
#include "app/MenuScenes.h"

#include "engine/Scene.h"
#include "game/menu/MainMenuScene.h"

namespace app {

void RegisterMenuScenes() { engine::SceneManager::RegisterScene("MainMenu", BuildMainMenuScene); }

}  // namespace app
