/*
 * Moves by the touch's delta times speed and frame time: at speed 30 and a 0.02 s frame, a delta
 * of 10 moves 6.
 */
#include "game/ui/TextMover.h"

#include "engine/Time.h"
#include "engine/input/Input.h"

void TextMover::Update() {
  engine::Vector2 delta;
  if (engine::Input::touchCount() > 0) {
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved) delta = touch.deltaPosition;
  }
  const float step = speed * engine::Time::deltaTime();
  transform()->Translate({delta.x * step, delta.y * step, 0});
}
