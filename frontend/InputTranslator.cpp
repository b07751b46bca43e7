/*
 * Turns SDL mouse, finger and key events into engine events with engine finger ids and bottom-left
 * pixel positions. Translate is the way in; fingers go through Finger, which keeps the map from
 * SDL ids, while the mouse is always id 0. Both share one id space: FreeFingerId skips 0 while the
 * button is held, and a button press is ignored while a finger holds 0. Positions depend on the
 * last SetSizes, so it has to follow each change of window size.
 */
#include "frontend/InputTranslator.h"

#include <SDL.h>

#include <utility>

namespace frontend {
namespace {

using Kind = engine::InputEvent::Kind;

engine::KeyCode KeyFor(SDL_Keycode key) {
  static const std::pair<SDL_Keycode, engine::KeyCode> kKeys[] = {
      {SDLK_ESCAPE, engine::KeyCode::Escape},    {SDLK_AC_BACK, engine::KeyCode::Escape},
      {SDLK_SPACE, engine::KeyCode::Space},      {SDLK_RETURN, engine::KeyCode::Return},
      {SDLK_BACKSPACE, engine::KeyCode::Backspace}, {SDLK_TAB, engine::KeyCode::Tab},
      {SDLK_F3, engine::KeyCode::F3},            {SDLK_LEFT, engine::KeyCode::LeftArrow},
      {SDLK_RIGHT, engine::KeyCode::RightArrow}, {SDLK_UP, engine::KeyCode::UpArrow},
      {SDLK_DOWN, engine::KeyCode::DownArrow}};
  for (const auto& [sdl, engineKey] : kKeys)
    if (sdl == key) return engineKey;
  // Translate drops keys that map to None.
  return engine::KeyCode::None;
}

}  // namespace

void InputTranslator::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // Sizes below 1 become 1, so FromWindow never divides by zero.
  windowWidth_ = windowWidth > 0 ? windowWidth : 1;
  windowHeight_ = windowHeight > 0 ? windowHeight : 1;
  pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
  pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

engine::Vector2 InputTranslator::FromWindow(float x, float y) const {
  // In a 540 x 960 window with 1080 x 1920 pixels, the mouse at (100, 200) becomes (200, 1520).
  float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  return {x * sx, static_cast<float>(pixelHeight_) - y * sy};
}

engine::Vector2 InputTranslator::FromNormalized(float x, float y) const {
  return {x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_)};
}

int InputTranslator::FreeFingerId() const {
  // With fingers holding 0 and 2 the next one gets 1.
  for (int id = mouseDown_ ? 1 : 0;; ++id) {
    bool used = false;
    for (auto& [sdl, engineId] : fingers_) used = used || engineId == id;
    if (!used) return id;
  }
}

std::optional<engine::InputEvent> InputTranslator::Finger(Kind kind, long long sdlFinger, float x, float y) {
  auto it = fingers_.find(sdlFinger);
  if (kind == Kind::PointerDown) {
    // A second down for a finger already held is dropped, so its id stays the same.
    if (it != fingers_.end()) return std::nullopt;
    it = fingers_.emplace(sdlFinger, FreeFingerId()).first;
  } else if (it == fingers_.end()) {
    return std::nullopt;  // a finger that went down before we were watching
  }
  engine::InputEvent e{kind, it->second, FromNormalized(x, y)};
  // Kept for CancelAll, which has no event to take a position from.
  fingerPositions_[sdlFinger] = e.position;
  if (kind == Kind::PointerUp) {
    // The id is already copied into e; erasing the entry frees it for the next finger.
    fingers_.erase(it);
    fingerPositions_.erase(sdlFinger);
  }
  return e;
}

std::vector<engine::InputEvent> InputTranslator::Translate(const SDL_Event& e) {
  std::vector<engine::InputEvent> out;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches come as their own events; SDL's mouse copies of them would double them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Drops an up whose press was refused or already cancelled, so the engine gets no release
      // without a press.
      if (down == mouseDown_) break;
      if (down && FreeFingerId() != 0) break;  // a finger holds the primary touch
      mouseDown_ = down;
      mousePosition_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      out.push_back({down ? Kind::PointerDown : Kind::PointerUp, 0, mousePosition_});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mousePosition_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // Moves are sent whether or not the button is held.
      out.push_back({Kind::PointerMove, 0, mousePosition_});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                  : e.type == SDL_FINGERUP ? Kind::PointerUp
                                           : Kind::PointerMove;
      if (auto f = Finger(kind, static_cast<long long>(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y))
        out.push_back(*f);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      engine::KeyCode key = KeyFor(e.key.keysym.sym);
      if (key == engine::KeyCode::None) break;
      out.push_back({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, {}, key});
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out = CancelAll();
      break;
    default:
      break;
  }
  return out;
}

std::vector<engine::InputEvent> InputTranslator::CancelAll() {
  std::vector<engine::InputEvent> out;
  if (mouseDown_) out.push_back({Kind::TouchCancel, 0, mousePosition_});
  for (auto& [sdl, id] : fingers_) out.push_back({Kind::TouchCancel, id, fingerPositions_[sdl]});
  // With this state cleared, the late ups of cancelled pointers are ignored by Translate and
  // Finger.
  mouseDown_ = false;
  fingers_.clear();
  fingerPositions_.clear();
  return out;
}

}  // namespace frontend
