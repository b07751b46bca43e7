// Scenes built in code: registration, immediate and asynchronous loads,
// the keep-alive scene, and the first-live-component look-ups.
#include <algorithm>

#include "engine/EngineImpl.h"

namespace engine {

// The scene counts as loaded from here on, before its builder has run. It becomes active only when
// no scene is and its build index is not negative. The returned pointer stays valid while the list
// grows, since the list holds owning pointers.
SceneData* Engine::Impl::NewScene(const std::string& name, int buildIndex) {
  auto s = std::make_unique<SceneData>();
  s->handle = nextSceneHandle++;
  s->name = name;
  s->buildIndex = buildIndex;
  s->isLoaded = true;
  SceneData* raw = s.get();
  scenes.push_back(std::move(s));
  detail::StructureChanged();
  if (!active && buildIndex >= 0) active = raw;
  return raw;
}

// Does nothing outside a scene build. During one, the object is queued for Load, which runs its
// hooks after the builder returns; the queue holds weak handles, so an object destroyed before
// then is skipped.
void Engine::Impl::NoteCreated(GameObject* go) {
  if (!building) return;
  go->awaitingBuild_ = true;
  awaitingActivation.emplace_back(go);
}

SceneData* Engine::Impl::SceneByHandle(int handle) {
  for (auto& s : scenes)
    if (s->handle == handle) return s.get();
  return nullptr;
}

void Engine::Impl::MoveToScene(GameObject* root, SceneData* target) {
  std::vector<GameObject*> nodes{root};
  // The list grows while it is walked, hence the index. Parents come before their children: A with
  // children B and C, and D under B, moves as A, B, C, D.
  for (size_t i = 0; i < nodes.size(); ++i)
    for (Transform* c : nodes[i]->transform()->children()) nodes.push_back(c->gameObject());
  for (GameObject* n : nodes) {
    auto& from = n->scene_->objects;
    auto it = std::find_if(from.begin(), from.end(), [n](auto& p) { return p.get() == n; });
    if (it == from.end()) continue;
    target->objects.push_back(std::move(*it));
    from.erase(it);
    n->scene_ = target;
  }
  detail::StructureChanged();
}

void Engine::Impl::Unload(SceneData* s) {
  // Collected first, as weak handles: destruction hooks may change the object list or destroy
  // another root, which then tests empty below.
  std::vector<Ref<GameObject>> roots;
  for (auto& o : s->objects)
    if (o && !o->transform()->parent()) roots.emplace_back(o.get());
  for (auto& r : roots)
    if (r) DestroyObjectTree(r.get());
  // Set after the destruction hooks, which therefore still see the scene as loaded.
  s->isLoaded = false;
  Scene handle{s->handle};
  auto it = std::find_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; });
  // Objects made by destruction hooks go with the scene.
  for (auto& o : s->objects) graveyard.push_back(std::move(o));
  // Frees the scene record, whose objects have been moved out. From here on s must not be
  // dereferenced, which is why the handle was copied earlier.
  if (it != scenes.end()) scenes.erase(it);
  detail::StructureChanged();
  if (active == s) {
    active = nullptr;
    for (auto& other : scenes)
      if (other.get() != keepAlive) {
        active = other.get();
        break;
      }
  }
  // The scene has left the list by now, so subscribers get a handle that is no longer valid and
  // serves only for comparison.
  SafeCall([&] { sceneUnloaded.Invoke(handle); });
}

void Engine::Impl::UnloadAllButKeepAlive() {
  // Unload erases from scenes, so the scenes to unload are gathered before the first one goes.
  std::vector<SceneData*> victims;
  for (auto& s : scenes)
    if (s.get() != keepAlive) victims.push_back(s.get());
  for (SceneData* s : victims) Unload(s);
}

// Builds a registered scene: a Single load first unloads the others, then the builder runs while
// NoteCreated queues what it makes, then the queued objects get their hooks, and the events come
// last. An unknown name is logged and changes nothing.
void Engine::Impl::Load(const std::string& name, LoadSceneMode mode) {
  auto reg = std::find_if(registered.begin(), registered.end(), [&](auto& r) { return r.name == name; });
  if (reg == registered.end()) {
    Debug::LogError("Scene '" + name +
                    "' couldn't be loaded because it has not been added to the build settings or the AssetBundle "
                    "has not been loaded.");
    return;
  }
  // Read before the unload below, which clears or replaces active; 0 stands for no active scene.
  Scene previous{active ? active->handle : 0};
  SceneBuilder builder = reg->builder;  // the builder may register scenes
  int index = static_cast<int>(reg - registered.begin());
  if (mode == LoadSceneMode::Single) UnloadAllButKeepAlive();
  SceneData* s = NewScene(name, index);
  const int handle = s->handle;
  if (mode == LoadSceneMode::Single) active = s;
  // A builder may itself load a scene, so the outer build's state is put by and restored. If it
  // makes A, loads a scene that makes B, then makes C, the inner load activates B alone and the
  // outer queue ends as A, C.
  SceneData* outer = building;
  auto outerAwaiting = std::move(awaitingActivation);
  awaitingActivation.clear();
  building = s;
  SafeCall(builder);
  building = outer;
  auto made = std::move(awaitingActivation);
  awaitingActivation = std::move(outerAwaiting);
  // Every object's creation and enable hooks, in creation order, before
  // any first-frame call.
  for (auto& ref : made)
    if (ref) ref->awaitingBuild_ = false;
  // The loop above cleared each flag before the first hook runs here, so a hook that reaches a
  // later object does not find it still awaiting the build.
  for (auto& ref : made) {
    GameObject* go = ref.get();
    if (!go || !go->activeInHierarchy()) continue;
    // Hooks may add or destroy components, so weak handles are walked instead of the live list.
    // Activity is tested again for each one, as an earlier hook may have switched the object off.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components_) comps.emplace_back(c.get());
    for (auto& c : comps)
      if (c && c->gameObject_->activeInHierarchy()) ActivateComponent(c.get());
  }
  // A creation hook may have loaded another scene in this one's place.
  if (!SceneByHandle(handle)) return;
  SafeCall([&] { sceneLoaded.Invoke(Scene{handle}, mode); });
  if (mode == LoadSceneMode::Single) SafeCall([&] { activeSceneChanged.Invoke(previous, Scene{handle}); });
}

// An operation's progress goes 0.3, 0.6, 0.9 over three calls, and the fourth can build its scene.
// At most one scene is built per call, from the front of the queue; a front operation that may not
// activate holds back those behind it, though their progress still rises.
void Engine::Impl::AdvanceAsyncLoads() {
  bool activatedOne = false;
  for (size_t i = 0; i < pendingLoads.size();) {
    PendingLoad& p = pendingLoads[i];
    if (p.op->progress < 0.9f) {
      p.op->progress = std::min(0.9f, p.op->progress + 0.3f);
      ++i;
      continue;
    }
    // Loads finish in the order they were asked for.
    if (i != 0 || activatedOne || !p.op->allowSceneActivation) {
      ++i;
      continue;
    }
    // Taken out of the queue before Load, because code run by the load may queue further loads and
    // move the elements p refers to.
    PendingLoad done = std::move(p);
    pendingLoads.erase(pendingLoads.begin());
    Load(done.scene, done.mode);
    done.op->progress = 1.0f;
    done.op->isDone = true;
    SafeCall([&] { done.op->completed.Invoke(done.op.get()); });
    activatedOne = true;
  }
}

const std::vector<detail::FoundComponent>& detail::ComponentsOfKind(std::type_index kind,
                                                                    void* (*cast)(Component*)) {
  Engine::Impl& m = Engine::Instance().impl();
  Engine::Impl::KindCache& cache = m.kinds[kind];
  // The list is rebuilt only after a structure change. It covers the keep-alive scene and inactive
  // objects too, so callers must test activity themselves. The returned reference is to the cache,
  // which a later call for the same kind may rewrite.
  if (cache.version != structureVersion) {
    cache.found.clear();
    for (auto& s : m.scenes)
      for (auto& o : s->objects)
        if (o && o->alive())
          for (auto& c : o->components())
            if (void* t = c->alive() ? cast(c.get()) : nullptr) cache.found.push_back({c.get(), t});
    cache.version = structureVersion;
  }
  return cache.found;
}

bool Scene::IsValid() const { return Engine::Instance().impl().SceneByHandle(handle) != nullptr; }
bool Scene::isLoaded() const {
  auto* s = Engine::Instance().impl().SceneByHandle(handle);
  return s && s->isLoaded;
}
std::string Scene::name() const {
  auto* s = Engine::Instance().impl().SceneByHandle(handle);
  return s ? s->name : std::string();
}
int Scene::buildIndex() const {
  auto* s = Engine::Instance().impl().SceneByHandle(handle);
  return s ? s->buildIndex : -1;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (auto* s = Engine::Instance().impl().SceneByHandle(handle))
    for (auto& o : s->objects)
      if (o && o->alive() && !o->transform()->parent()) out.push_back(o.get());
  return out;
}

namespace SceneManager {

// Registering a known name again replaces its builder and keeps its build index.
void RegisterScene(const std::string& name, SceneBuilder builder) {
  auto& reg = Engine::Instance().impl().registered;
  auto it = std::find_if(reg.begin(), reg.end(), [&](auto& r) { return r.name == name; });
  if (it != reg.end())
    it->builder = std::move(builder);
  else
    reg.push_back({name, std::move(builder)});
}

bool IsRegistered(const std::string& name) { return BuildIndexOf(name) >= 0; }

int BuildIndexOf(const std::string& name) {
  auto& reg = Engine::Instance().impl().registered;
  for (size_t i = 0; i < reg.size(); ++i)
    if (reg[i].name == name) return static_cast<int>(i);
  return -1;
}

int sceneCountInBuildSettings() { return static_cast<int>(Engine::Instance().impl().registered.size()); }

void LoadScene(const std::string& name, LoadSceneMode mode) { Engine::Instance().impl().Load(name, mode); }

void LoadScene(int buildIndex, LoadSceneMode mode) {
  auto& reg = Engine::Instance().impl().registered;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(reg.size())) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
    return;
  }
  LoadScene(reg[static_cast<size_t>(buildIndex)].name, mode);
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  Engine::Impl& m = Engine::Instance().impl();
  if (!IsRegistered(name)) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  // Only queued here; AdvanceAsyncLoads builds the scene later.
  m.pendingLoads.push_back({op, name, mode});
  return op;
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto& reg = Engine::Instance().impl().registered;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(reg.size())) return nullptr;
  return LoadSceneAsync(reg[static_cast<size_t>(buildIndex)].name, mode);
}

void UnloadScene(const std::string& name) {
  Engine::Impl& m = Engine::Instance().impl();
  for (auto& s : m.scenes)
    if (s.get() != m.keepAlive && s->name == name) {
      // Unload erases from the list being walked, so the loop must end here. Of several loaded
      // scenes with this name, only the first goes.
      m.Unload(s.get());
      return;
    }
}

Scene GetActiveScene() {
  Engine::Impl& m = Engine::Instance().impl();
  return Scene{m.active ? m.active->handle : 0};
}

// Refuses an unknown scene and the keep-alive one. Choosing the scene that is already active still
// raises the event, with both handles equal.
bool SetActiveScene(Scene scene) {
  Engine::Impl& m = Engine::Instance().impl();
  SceneData* s = m.SceneByHandle(scene.handle);
  if (!s || s == m.keepAlive) return false;
  Scene previous{m.active ? m.active->handle : 0};
  m.active = s;
  SafeCall([&] { m.activeSceneChanged.Invoke(previous, scene); });
  return true;
}

int sceneCount() {
  Engine::Impl& m = Engine::Instance().impl();
  return static_cast<int>(m.scenes.size()) - 1;
}

Scene GetSceneAt(int index) {
  Engine::Impl& m = Engine::Instance().impl();
  int i = 0;
  for (auto& s : m.scenes) {
    if (s.get() == m.keepAlive) continue;
    // The keep-alive scene takes no index: with it first and then A and B, index 1 gives B. An
    // index out of range falls through to handle 0.
    if (i++ == index) return Scene{s->handle};
  }
  return {};
}

Scene GetSceneByName(const std::string& name) {
  Engine::Impl& m = Engine::Instance().impl();
  for (auto& s : m.scenes)
    if (s.get() != m.keepAlive && s->name == name) return Scene{s->handle};
  return {};
}

Event<Scene, LoadSceneMode>& sceneLoaded() { return Engine::Instance().impl().sceneLoaded; }
Event<Scene>& sceneUnloaded() { return Engine::Instance().impl().sceneUnloaded; }
// Unload does not raise this event when it picks another active scene.
Event<Scene, Scene>& activeSceneChanged() { return Engine::Instance().impl().activeSceneChanged; }

}  // namespace SceneManager
}  // namespace engine
