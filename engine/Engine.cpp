/*
 * Runs the frame loop and handles the start and end of the engine that Instance() hands out.
 * Construction makes an engine current, installs its clock, resets the shared time state and makes
 * the two scenes that exist before a load. A frame advances time first, so that hooks read the new
 * values, then runs callbacks in a fixed order and frees destroyed objects near its end.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
// Not an owner: the engine built last. g_default owns just the one that Instance() makes.
Engine* g_current = nullptr;
std::unique_ptr<Engine> g_default;
}  // namespace

Engine::Engine() : Engine(Config{}) {}

Engine::Engine(Config config) : impl_(std::make_unique<Impl>()) {
  // Must come before g_current changes: the old engine's destructor runs destruction hooks, and
  // one that calls Instance() has to find the engine it belongs to.
  if (g_current) g_default.reset();  // a test's engine replaces the default one
  g_current = this;
  MarkMainThread();
  impl_->clock = config.clock ? config.clock : std::make_shared<SystemClock>();
  InstallClock(impl_->clock);
  TimeState& t = Time::State();
  t = TimeState{};
  t.fixedDeltaTime = config.fixedDeltaTime;
  t.maximumDeltaTime = config.maximumDeltaTime;
  t.startMonotonic = impl_->clock->MonotonicSeconds();
  impl_->lastMonotonic = t.startMonotonic;
  detail::StructureChanged();  // look-ups kept for an earlier engine are void
  impl_->keepAlive = impl_->NewScene("DontDestroyOnLoad", -1);
  impl_->active = impl_->NewScene("Untitled", -1);  // until a scene is loaded
}

Engine::~Engine() {
  Impl& m = *impl_;
  // Every object still alive gets its disable and destruction hooks.
  for (auto& s : m.scenes) {
    // Roots are collected first because hooks may change the object list. Their pointers stay
    // valid, as destroyed objects wait in the graveyard until it is cleared below.
    std::vector<GameObject*> roots;
    for (auto& o : s->objects)
      if (o && !o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots)
      if (r->alive()) m.DestroyObjectTree(r);
  }
  // Suspended steps are destroyed before the objects are freed, since locals in them may still
  // refer to those objects.
  for (auto& r : m.routines)
    if (r->handle) r->handle.destroy();
  m.routines.clear();
  m.routineById.clear();
  m.graveyard.clear();
  m.scenes.clear();
  // An engine that was already replaced must not clear its successor's pointer.
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Instance() {
  if (!g_current) g_default = std::make_unique<Engine>();
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::FrameRealtime() {
  double now = impl_->clock->MonotonicSeconds();
  float dt = static_cast<float>(now - impl_->lastMonotonic);
  Frame(dt < 0 ? 0 : dt);
}

void Engine::Frame(float unscaledDelta) {
  Impl& m = *impl_;
  TimeState& t = Time::State();
  // Also marked when the caller gives the length, so a later FrameRealtime does not count this
  // time again.
  m.lastMonotonic = m.clock->MonotonicSeconds();
  ++t.frameCount;
  t.unscaledDeltaTime = unscaledDelta;
  // Clamped before scaling: a 1 s stall with a maximum of 0.25 and a time scale of 2 gives 0.5,
  // while the unscaled values take the full second.
  t.deltaTime = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += unscaledDelta;

  m.AdvanceAsyncLoads();
  m.RunDelayedDestroys();
  Input::BeginFrame(unscaledDelta);
  SafeCall([&] { beforeUpdate.Invoke(); });
  m.RunStartCalls();

  if (t.timeScale > 0) {
    // What is left carries over: with steps of 0.02, an accumulator of 0.05 runs two steps and
    // keeps 0.01 for the next frame.
    m.fixedAccumulator += t.deltaTime;
    // A float's rounding must not drop a step that is due.
    while (m.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
      m.fixedAccumulator -= t.fixedDeltaTime;
      t.fixedTime += t.fixedDeltaTime;
      t.inFixedStep = true;
      m.ForEachCallable([](Component* c) { SafeCall([c] { c->FixedUpdate(); }); });
      if (physicsStep) SafeCall([&] { physicsStep(t.fixedDeltaTime); });
      SafeCall([&] { afterFixedStep.Invoke(); });
      t.inFixedStep = false;
      ++m.fixedStepCount;
      m.RunRoutines(Impl::Phase::Fixed);
      // Repeated per step, so that a component made in one step can take part in the next.
      m.RunStartCalls();
    }
  }

  m.ForEachCallable([](Component* c) { SafeCall([c] { c->Update(); }); });
  m.RunRoutines(Impl::Phase::Update);
  m.RunInvocations();
  m.ForEachCallable([](Component* c) { SafeCall([c] { c->LateUpdate(); }); });
  SafeCall([&] { afterLateUpdate.Invoke(); });

  m.inEndOfFrame = true;
  SafeCall([&] { endOfFrame.Invoke(); });
  m.RunRoutines(Impl::Phase::EndOfFrame);
  m.inEndOfFrame = false;

  m.ProcessDestroyQueue();
  m.graveyard.clear();
  m.CompactCallOrder();
  m.SavePreferencesWhenDue(t.unscaledTime);
}

void Engine::Impl::SavePreferencesWhenDue(double now) {
  if (!PlayerPrefs::HasUnsavedChanges()) {
    preferencesChangedAt = -1;
    return;
  }
  // Set by the first frame that sees a change and not moved by later ones, so constant changes
  // cannot put off the write. A change seen at 10.0 is written by the first frame at 11.0 or
  // later.
  if (preferencesChangedAt < 0) preferencesChangedAt = now;
  if (now - preferencesChangedAt < kPreferencesSaveDelay) return;
  PlayerPrefs::Save();
  preferencesChangedAt = -1;
}

// A paused or hidden application may be ended without notice: what the
// hooks stored is written before this returns.
void Engine::SendApplicationPause(bool paused) {
  impl_->ForEachCallable([paused](Component* c) { SafeCall([&] { c->OnApplicationPause(paused); }); });
  if (paused) PlayerPrefs::Save();
}

void Engine::SendApplicationFocus(bool focused) {
  impl_->ForEachCallable([focused](Component* c) { SafeCall([&] { c->OnApplicationFocus(focused); }); });
  if (!focused) PlayerPrefs::Save();
}

void Engine::SendApplicationQuit() {
  impl_->ForEachCallable([](Component* c) { SafeCall([c] { c->OnApplicationQuit(); }); });
}

size_t Engine::liveRoutineCount() const {
  return static_cast<size_t>(std::count_if(impl_->routines.begin(), impl_->routines.end(),
                                           [](auto& r) { return !r->finished; }));
}

size_t Engine::objectCount() const {
  size_t n = 0;
  // Inactive objects and those in the keep-alive scene count too.
  for (auto& s : impl_->scenes)
    for (auto& o : s->objects)
      if (o && o->alive()) ++n;
  return n;
}

}  // namespace engine
