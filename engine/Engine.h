#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {

class Component;
class GameObject;
class Behaviour;

// The frame loop and everything it owns: the scenes and their objects, the
// per-frame call lists, resumable steps, timed invocations and deferred
// destruction. One engine runs at a time; tests make a fresh one each.
//
// A frame: pending first-frame calls, fixed steps from the accumulator
// (physics-step callbacks, then the physics world, then contacts and
// fixed-step waits), updates, resumable steps, timed invocations, late
// updates, end-of-frame work and waits, deferred destruction, and last the
// preferences changed a second ago or more are written.
class Engine {
 public:
  struct Config {
    std::shared_ptr<Clock> clock;  // a SystemClock when empty
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
  };

  Engine();
  explicit Engine(Config config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Instance();  // the running engine (one is made on first use)
  static bool Exists();

  // Runs one frame whose real length is `unscaledDelta` seconds.
  void Frame(float unscaledDelta);
  // Runs one frame measured on the installed clock.
  void FrameRealtime();

  // Hooks for the engine's own services.
  std::function<void(float)> physicsStep;    // after the fixed updates
  Event<> afterFixedStep;                     // after physics, before fixed waits
  Event<> beforeUpdate;                       // input sampling
  Event<> afterLateUpdate;                    // rendering
  Event<> endOfFrame;

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();

  // Steps not yet ended, and live scene objects across the loaded scenes.
  size_t liveRoutineCount() const;
  size_t objectCount() const;

  // --- used by the engine's own classes ---
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
