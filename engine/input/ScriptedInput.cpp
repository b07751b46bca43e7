/*
 * Hands queued batches of events to Input, one per frame, from a handler on the engine's
 * end-of-frame event. A batch goes out at once if nothing has been pushed for the coming frame
 * yet, which pushedThisFrame_ records; otherwise it waits its turn.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/Engine.h"

namespace engine {

ScriptedInput::ScriptedInput() : engine_(&Engine::Instance()) {
  // The handler captures `this`, so the destructor has to remove it.
  token_ = engine_->endOfFrame.Add([this] {
    pushedThisFrame_ = false;
    PushNext();
  });
}

ScriptedInput::~ScriptedInput() {
  // The engine may have gone first.
  if (Engine::Exists() && &Engine::Instance() == engine_) engine_->endOfFrame.Remove(token_);
}

void ScriptedInput::Queue(std::vector<InputEvent> frame) {
  frames_.push_back(std::move(frame));
  // Nothing pushed for the next frame yet: it can take this one.
  if (!pushedThisFrame_) PushNext();
}

void ScriptedInput::PushNext() {
  if (frames_.empty()) return;
  for (const InputEvent& e : frames_.front()) Input::Push(e);
  frames_.pop_front();
  pushedThisFrame_ = true;
}

void ScriptedInput::Swipe(Vector2 from, Vector2 to, int frames, int fingerId) {
  frames = std::max(frames, 1);
  InputEvent down{InputEvent::Kind::PointerDown, fingerId, from};
  Queue({down});
  for (int i = 1; i < frames; ++i) {
    // With 5 frames the moves fall at 0.25, 0.5, 0.75 and 1. With 1 frame the loop is skipped, so
    // the zero divisor is never used.
    Vector2 at = Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames - 1));
    Queue({{InputEvent::Kind::PointerMove, fingerId, at}});
  }
  Queue({{InputEvent::Kind::PointerUp, fingerId, to}});
}

void ScriptedInput::Tap(KeyCode key) {
  InputEvent down{InputEvent::Kind::KeyDown};
  down.key = key;
  InputEvent up{InputEvent::Kind::KeyUp};
  up.key = key;
  Queue({down});
  Queue({up});
}

}  // namespace engine
