#pragma once
// Internal state of the engine, shared by its implementation files only.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

struct Routine {
  uint64_t id = 0;
  Coroutine::Handle handle;
  Behaviour* host = nullptr;
  std::shared_ptr<detail::Life> hostLife;
  uint64_t parent = 0;
  std::vector<uint64_t> children;  // nested steps, which end with this one
  Yield wait;
  double until = 0;         // absolute time for timed waits
  int64_t suspendFrame = 0;
  int64_t suspendFixedStep = 0;
  bool suspendedInEndOfFrame = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

struct Invocation {
  Behaviour* host;
  std::shared_ptr<detail::Life> hostLife;
  std::string method;
  double due;
  float repeatRate;  // < 0: once
  bool cancelled = false;
};

struct DelayedDestroy {
  Object* obj;
  std::shared_ptr<detail::Life> life;
  double due;
};

struct PendingLoad {
  std::shared_ptr<AsyncOperation> op;
  std::string scene;
  LoadSceneMode mode;
};

struct RegisteredScene {
  std::string name;
  SceneBuilder builder;
};

struct Engine::Impl {
  std::shared_ptr<Clock> clock;
  double lastMonotonic = 0;
  double fixedAccumulator = 0;
  int64_t fixedStepCount = 0;
  bool inEndOfFrame = false;

  // Scenes: the keep-alive scene first, then the loaded ones in load order.
  std::vector<std::unique_ptr<SceneData>> scenes;
  SceneData* keepAlive = nullptr;
  SceneData* active = nullptr;
  SceneData* building = nullptr;  // the scene whose builder is running
  int nextSceneHandle = 1;
  std::vector<RegisteredScene> registered;
  std::vector<PendingLoad> pendingLoads;
  Event<Scene, LoadSceneMode> sceneLoaded;
  Event<Scene> sceneUnloaded;
  Event<Scene, Scene> activeSceneChanged;
  // Look-ups by kind (Scenes.cpp), kept until the structure changes.
  struct KindCache {
    uint64_t version = 0;
    std::vector<detail::FoundComponent> found;
  };
  std::unordered_map<std::type_index, KindCache> kinds;

  // Components in the order they awoke: the order of every per-frame call.
  std::vector<Component*> callOrder;
  bool callOrderDirty = false;
  std::vector<Ref<Component>> pendingStart;
  // Objects created while a scene is built wait to be awoken with it,
  // even when moved to another scene meanwhile.
  std::vector<Ref<GameObject>> awaitingActivation;
  void NoteCreated(GameObject* go);

  std::vector<std::unique_ptr<Routine>> routines;
  std::unordered_map<uint64_t, Routine*> routineById;
  uint64_t nextRoutineId = 1;
  Routine* current = nullptr;
  std::vector<Invocation> invocations;

  // preferences (Engine.cpp): a change is written this long after it was
  // made, so that the changes meanwhile go with it in one write
  static constexpr double kPreferencesSaveDelay = 1.0;  // unscaled seconds
  double preferencesChangedAt = -1;                    // none unsaved
  void SavePreferencesWhenDue(double now);

  std::vector<Ref<Object>> destroyQueue;
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<std::unique_ptr<Object>> graveyard;  // freed at the end of the frame

  // lifecycle (Lifecycle.cpp)
  void Activate(GameObject* go);            // Awake + OnEnable down the tree, in order
  void ActivateComponent(Component* c);
  void Deactivate(GameObject* go);          // OnDisable down the tree
  void DestroyObjectTree(GameObject* go);   // hooks, then into the graveyard
  void DestroyComponent(Component* c);
  void RunStartCalls();
  void ProcessDestroyQueue();
  void CompactCallOrder();
  template <class F>
  void ForEachCallable(F f);  // components that get per-frame calls

  // steps (Coroutines.cpp)
  Routine* StartRoutine(Coroutine::Handle h, Behaviour* host, uint64_t parent);
  void Resume(Routine& r);
  void ResumeParentOf(const Routine& child);
  void Suspend(Routine& r);
  void StopRoutine(Routine& r);
  void StopRoutinesOf(const Behaviour* host);
  void StopRoutinesOfTree(GameObject* go);
  enum class Phase { Update, Fixed, EndOfFrame };
  void RunRoutines(Phase phase);
  Routine* FindRoutine(uint64_t id);

  // timed invocations and delayed destruction
  void RunInvocations();
  void RunDelayedDestroys();

  // scenes (Scenes.cpp)
  SceneData* NewScene(const std::string& name, int buildIndex);
  SceneData* SceneByHandle(int handle);
  void Load(const std::string& name, LoadSceneMode mode);
  void UnloadAllButKeepAlive();
  void Unload(SceneData* s);
  void AdvanceAsyncLoads();
  void MoveToScene(GameObject* root, SceneData* target);
};

// Hooks run through this so that no exception leaves a component callback.
template <class F>
void SafeCall(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

template <class F>
void Engine::Impl::ForEachCallable(F f) {
  // Components added meanwhile wait for the next frame (after their Start).
  size_t n = callOrder.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = callOrder[i];
    if (c && c->started_ && c->enabled_ && c->alive() && c->gameObject_ && c->gameObject_->activeInHierarchy()) f(c);
  }
}

}  // namespace engine
