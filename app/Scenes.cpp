#include "app/Scenes.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace app {
namespace {

// Until the start-up scenes exist: a start scene that says it is running.
class StartBanner final : public engine::Behaviour {
 public:
  void Start() override { engine::Debug::Log("Doredazi started"); }
};

}  // namespace

void RegisterScenes() {
  engine::SceneManager::RegisterScene("Splash", [] {
    engine::GameObject::Create("Banner")->AddComponent<StartBanner>();
  });
}

}  // namespace app
