#include "engine/tween/TweenRunner.h"

#include "engine/EngineImpl.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
std::vector<Tween::Ptr>& List() {
  static std::vector<Tween::Ptr> tweens;
  return tweens;
}
Ref<GameObject>& Host() {
  static Ref<GameObject> host;
  return host;
}
}  // namespace

void TweenRunner::Add(Tween::Ptr tween) {
  if (!Host()) {
    List().clear();  // left by an engine that is gone
    GameObject* go = GameObject::Create("[Tweens]");
    go->AddComponent<TweenRunner>();
    DontDestroyOnLoad(go);
    Host() = go;
  }
  List().push_back(std::move(tween));
}

const std::vector<Tween::Ptr>& TweenRunner::Running() {
  if (!Host()) List().clear();  // their engine is gone
  return List();
}

void TweenRunner::Clear() { List().clear(); }

void TweenRunner::Update() {
  float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // Copied: callbacks may start and kill tweens.
  auto tweens = List();
  for (auto& t : tweens) {
    if (!t->IsActive()) continue;
    SafeCall([&] {
      try {
        t->Step(scaled, unscaled);
      } catch (...) {
        t->Kill();  // a failing setter or callback would fail every frame
        throw;
      }
    });
  }
  std::erase_if(List(), [](const Tween::Ptr& t) { return !t->IsActive(); });
}

}  // namespace engine
