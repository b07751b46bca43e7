#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {

class Graphic;

// Routes touches to the UI each frame, right after input is sampled: a
// press goes to the topmost raycast-target graphic under it (later canvases
// by sorting order, later graphics in the hierarchy, on top); a release over
// the same clickable object clicks it; a move past the drag threshold drags.
namespace EventSystem {

// Whether the pointer (-1: the primary pointer) is held or released this
// frame over a UI object.
bool IsPointerOverGameObject(int pointerId = -1);
// Whether the pointer's current press began over a UI object.
bool PressBeganOverUI(int pointerId = -1);
// The topmost raycast-target graphic at a screen point, or none.
Graphic* RaycastTopmost(Vector2 screenPoint);

// The selected object (an input field being edited).
GameObject* currentSelectedGameObject();
void SetSelectedGameObject(GameObject* go);

// Pixels a pointer moves before a press becomes a drag.
float pixelDragThreshold();
void setPixelDragThreshold(float px);

// Runs one frame of pointer handling; the engine's input hook calls it.
void Process();
// Forgets every pointer (a new engine, a test).
void Reset();

}  // namespace EventSystem

}  // namespace engine
