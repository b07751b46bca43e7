/*
 * Collects input events and turns them, once per frame, into the state that the queries read. Push
 * only appends to a queue; BeginFrame clears the one-frame state, applies the queue in order and
 * rebuilds the touch list. Everything sits in one State behind one mutex. The functions that lock
 * it must not call each other while holding it, because std::mutex is not recursive.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace engine {
namespace {

// One finger, tracked from its press until the frame after its release.
struct Pointer {
  int id;
  Vector2 position;
  Vector2 lastPosition;
  TouchPhase phase;
  bool down = true;
};

struct State {
  std::mutex mutex;  // front ends may push from their event thread
  std::vector<InputEvent> queued;
  std::vector<Pointer> pointers;
  std::vector<Touch> touches;
  // `held` lasts from press to release, while `down` and `up` describe the current frame only. The
  // button sets below work the same way.
  std::set<KeyCode> held, down, up;
  std::set<int> buttonsDown, buttonsUp, buttonsHeld;
  Vector2 mouse;
};

// Built on first use. S() is called before the mutex is held, and the language itself guards that
// first construction against racing threads.
State& S() {
  static State s;
  return s;
}

Pointer* FindPointer(State& s, int id) {
  for (auto& p : s.pointers)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace

void Input::Push(const InputEvent& e) {
  std::lock_guard lock(S().mutex);
  S().queued.push_back(e);
}

void Input::Reset() {
  std::lock_guard lock(S().mutex);
  State& s = S();
  s.queued.clear();
  s.pointers.clear();
  s.touches.clear();
  s.held.clear();
  s.down.clear();
  s.up.clear();
  s.buttonsDown.clear();
  s.buttonsUp.clear();
  s.buttonsHeld.clear();
  s.mouse = {};
}

void Input::BeginFrame(float deltaTime) {
  std::lock_guard lock(S().mutex);
  State& s = S();
  s.down.clear();
  s.up.clear();
  s.buttonsDown.clear();
  s.buttonsUp.clear();
  // Touches that ended last frame are gone; the rest start as stationary.
  std::erase_if(s.pointers, [](const Pointer& p) { return !p.down; });
  for (auto& p : s.pointers) {
    p.phase = TouchPhase::Stationary;
    // Deltas are measured from here, so several moves in one frame add up to a single
    // deltaPosition.
    p.lastPosition = p.position;
  }
  for (const InputEvent& e : s.queued) {
    switch (e.kind) {
      case InputEvent::Kind::PointerDown:
        // A repeated press of a tracked finger adds no second entry, which keeps ids unique for
        // FindPointer.
        if (!FindPointer(s, e.fingerId)) s.pointers.push_back({e.fingerId, e.position, e.position, TouchPhase::Began});
        if (e.fingerId == 0) {
          s.buttonsDown.insert(0);
          s.buttonsHeld.insert(0);
          s.mouse = e.position;
        }
        break;
      case InputEvent::Kind::PointerMove:
        if (Pointer* p = FindPointer(s, e.fingerId); p && p->down) {
          p->position = e.position;
          // Began outranks Moved, so a finger that lands and moves within one frame still reports
          // its start.
          if (p->phase != TouchPhase::Began) p->phase = TouchPhase::Moved;
        }
        if (e.fingerId == 0) s.mouse = e.position;
        break;
      case InputEvent::Kind::PointerUp:
      case InputEvent::Kind::TouchCancel:
        if (Pointer* p = FindPointer(s, e.fingerId); p && p->down) {
          p->position = e.position;
          // The entry stays in the list so that this frame's touches can report the end; the next
          // BeginFrame removes it.
          p->down = false;
          p->phase = e.kind == InputEvent::Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        if (e.fingerId == 0) {
          s.buttonsUp.insert(0);
          s.buttonsHeld.erase(0);
          s.mouse = e.position;
        }
        break;
      case InputEvent::Kind::KeyDown:
        // Auto-repeat sends KeyDown again for a held key; only the first counts as a new press.
        if (!s.held.count(e.key)) s.down.insert(e.key);
        s.held.insert(e.key);
        break;
      case InputEvent::Kind::KeyUp:
        // A release counts only if the key was held. Press and release in one frame set both
        // `down` and `up`.
        if (s.held.erase(e.key)) s.up.insert(e.key);
        break;
    }
  }
  // Still under the lock taken at the top, so an event pushed meanwhile waits for the next frame
  // instead of being lost.
  s.queued.clear();
  s.touches.clear();
  for (auto& p : s.pointers)
    s.touches.push_back({p.id, p.phase, p.position, p.position - p.lastPosition, deltaTime, 1});
}

int Input::touchCount() {
  std::lock_guard lock(S().mutex);
  return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
  std::lock_guard lock(S().mutex);
  auto& t = S().touches;
  // A bad index gives a default Touch, which reads as finger 0 in phase Began, so callers should
  // check touchCount() first.
  return (index >= 0 && index < static_cast<int>(t.size())) ? t[static_cast<size_t>(index)] : Touch{};
}

Vector3 Input::mousePosition() {
  std::lock_guard lock(S().mutex);
  return S().mouse;
}

bool Input::GetMouseButtonDown(int b) {
  std::lock_guard lock(S().mutex);
  return S().buttonsDown.count(b) != 0;
}
bool Input::GetMouseButton(int b) {
  std::lock_guard lock(S().mutex);
  return S().buttonsHeld.count(b) != 0;
}
bool Input::GetMouseButtonUp(int b) {
  std::lock_guard lock(S().mutex);
  return S().buttonsUp.count(b) != 0;
}
bool Input::GetKeyDown(KeyCode k) {
  std::lock_guard lock(S().mutex);
  return S().down.count(k) != 0;
}
bool Input::GetKey(KeyCode k) {
  std::lock_guard lock(S().mutex);
  return S().held.count(k) != 0;
}
bool Input::GetKeyUp(KeyCode k) {
  std::lock_guard lock(S().mutex);
  return S().up.count(k) != 0;
}
bool Input::anyKeyDown() {
  std::lock_guard lock(S().mutex);
  // A mouse or primary touch press counts as a key here.
  return !S().down.empty() || !S().buttonsDown.empty();
}

}  // namespace engine
