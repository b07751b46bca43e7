#pragma once
#include <deque>
#include <vector>

#include "engine/Event.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;

// Plays input into the running engine one frame at a time, as a finger or
// keyboard would: what is queued for a frame is pushed at the end of the
// frame before, so the engine applies it at that frame's start.
class ScriptedInput {
 public:
  ScriptedInput();
  ~ScriptedInput();
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  // A press at `from`, then one move per frame along the straight line,
  // reaching `to` on the `frames`-th frame, and the release a frame later.
  void Swipe(Vector2 from, Vector2 to, int frames, int fingerId = 0);
  // A key held for one frame.
  void Tap(KeyCode key);
  // Events for one coming frame, after those already queued.
  void Queue(std::vector<InputEvent> frame);

  // Every queued frame has been handed to the engine.
  bool done() const { return frames_.empty(); }

 private:
  void PushNext();
  std::deque<std::vector<InputEvent>> frames_;
  bool pushedThisFrame_ = false;
  Engine* engine_;
  Event<>::Token token_;
};

}  // namespace engine
