/*
 * Loads a scene only if its name is registered; otherwise it logs an error and loads nothing.
 */
#include "game/ui/LoadScene.h"

#include "engine/Log.h"
#include "engine/Scene.h"

void LoadScene::LoadSceneName(const std::string& sceneName) {
  if (!engine::SceneManager::IsRegistered(sceneName)) {
    engine::Debug::LogError("LoadSceneName: the scene \"" + sceneName + "\" is not in the build");
    return;
  }
  engine::SceneManager::LoadScene(sceneName);
}
