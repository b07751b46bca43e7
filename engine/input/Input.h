#pragma once
#include <deque>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;       // screen pixels, origin bottom left, y up
  Vector2 deltaPosition;  // since the last frame
  float deltaTime = 0;
  int tapCount = 1;
};

enum class KeyCode { None, Escape, Space, Return, Backspace, Tab, F3, LeftArrow, RightArrow, UpArrow, DownArrow };

// What a front end or a test feeds in; applied at the start of the next frame.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, TouchCancel };
  Kind kind;
  int fingerId = 0;  // pointers: 0 is the primary touch and the left mouse button
  Vector2 position;
  KeyCode key = KeyCode::None;
};

// The frame's touches, mouse buttons and keys, as scripts read them. The
// primary pointer is both touch 0 and mouse button 0.
class Input {
 public:
  static void Push(const InputEvent& e);
  // Applies the events pushed since the last frame; the engine calls it
  // at the start of every frame.
  static void BeginFrame(float deltaTime);
  static void Reset();

  static int touchCount();
  static Touch GetTouch(int index);
  static bool touchSupported() { return true; }
  static Vector3 mousePosition();
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
};

}  // namespace engine
