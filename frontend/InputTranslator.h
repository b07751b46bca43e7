#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/input/Input.h"

union SDL_Event;

namespace frontend {

// Turns SDL events into the engine's input events: the left mouse button is
// the primary touch, touch fingers take the lowest free finger ids, y flips to
// the engine's bottom-left origin, Escape and the back key are Escape.
class InputTranslator {
 public:
  // Window size in points (mouse coordinates) and the drawable size in pixels.
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  std::vector<engine::InputEvent> Translate(const SDL_Event& e);
  // Pointers still down when the window loses them are cancelled.
  std::vector<engine::InputEvent> CancelAll();

 private:
  engine::Vector2 FromWindow(float x, float y) const;
  engine::Vector2 FromNormalized(float x, float y) const;
  std::optional<engine::InputEvent> Finger(engine::InputEvent::Kind kind, long long sdlFinger, float x, float y);
  int FreeFingerId() const;

  int windowWidth_ = 540, windowHeight_ = 960, pixelWidth_ = 540, pixelHeight_ = 960;
  bool mouseDown_ = false;
  engine::Vector2 mousePosition_;
  std::map<long long, int> fingers_;  // SDL finger -> engine finger id
  std::map<long long, engine::Vector2> fingerPositions_;
};

}  // namespace frontend
