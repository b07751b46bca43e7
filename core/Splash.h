#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace StandardModule {

// The splash scene's only job: load the next scene in the background.
class Splash : public engine::Behaviour {
 public:
  std::string nextSceneName = "_preload";
  void Start() override;
};

engine::Coroutine LoadSceneInBackground(std::string sceneName);

}  // namespace StandardModule

// The splash of the start scene, always loading "_preload".
class Splash : public engine::Behaviour {
 public:
  void Start() override;
};
