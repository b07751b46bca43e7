/*
 * Both splash classes, the namespaced and the global one, start the same coroutine, which checks
 * the load once a frame.
 */
#include "core/Splash.h"

#include "engine/Scene.h"

namespace StandardModule {

// The name is taken by value so the coroutine owns it across its pauses.
engine::Coroutine LoadSceneInBackground(std::string sceneName) {
  auto load = engine::SceneManager::LoadSceneAsync(sceneName);
  while (load && !load->isDone) co_await engine::NextFrame();
}

void Splash::Start() { StartCoroutine(LoadSceneInBackground(nextSceneName)); }

}  // namespace StandardModule

void Splash::Start() { StartCoroutine(StandardModule::LoadSceneInBackground("_preload")); }
