/*
 * Feeds hand-made SDL events to an InputTranslator and checks the engine events that come back,
 * with no window or engine running. The translator remembers which touches are down between calls,
 * so the order of Translate calls in a test matters: a release counts only after its press, and a
 * finger keeps its id until it lifts. Mouse and fingers share one set of touch ids, with 0 the
 * primary touch.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlEvents.h"
#include "frontend/InputTranslator.h"

namespace {

using engine::InputEvent;
using Kind = engine::InputEvent::Kind;

using testkit::MouseEvent;

// SDL gives finger positions as fractions of the window, 0 to 1 with y from the top, unlike the
// mouse's window points.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A nonzero repeat marks the key presses SDL generates while a key is held.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class InputTranslatorTest : public ::testing::Test {
 protected:
  // Window size in points, then its size in pixels; equal here, so points map one to one.
  InputTranslatorTest() { t.SetSizes(540, 960, 540, 960); }
  frontend::InputTranslator t;
};

TEST_F(InputTranslatorTest, LeftMouseIsThePrimaryTouchWithYFlipped) {
  auto down = t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, Kind::PointerDown);
  EXPECT_EQ(down[0].fingerId, 0);
  EXPECT_EQ(down[0].position, (engine::Vector2{100, 760}));
  auto move = t.Translate(MouseEvent(SDL_MOUSEMOTION, 120, 0));
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(move[0].kind, Kind::PointerMove);
  // 960 - 0: the top edge maps to the full height, not to 959.
  EXPECT_EQ(move[0].position, (engine::Vector2{120, 960}));
  auto up = t.Translate(MouseEvent(SDL_MOUSEBUTTONUP, 130, 960));
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, Kind::PointerUp);
  EXPECT_EQ(up[0].position, (engine::Vector2{130, 0}));
}

TEST_F(InputTranslatorTest, HighDensityWindowsScalePointsToPixels) {
  t.SetSizes(540, 960, 1080, 1920);
  auto down = t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 100, 200));
  ASSERT_EQ(down.size(), 1u);
  // The scale is 1080 / 540 = 2, so y 200 becomes 400 and flips to 1920 - 400 = 1520.
  EXPECT_EQ(down[0].position, (engine::Vector2{200, 1520}));
}

TEST_F(InputTranslatorTest, IgnoresOtherButtonsRepeatsAndTouchMouseCopies) {
  EXPECT_TRUE(t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).empty());
  // SDL also sends a touch as mouse events under SDL_TOUCH_MOUSEID; taking them would report a
  // finger twice.
  EXPECT_TRUE(t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(t.Translate(MouseEvent(SDL_MOUSEMOTION, 1, 1, 0, SDL_TOUCH_MOUSEID)).empty());
  EXPECT_TRUE(t.Translate(MouseEvent(SDL_MOUSEBUTTONUP, 1, 1)).empty());  // never went down
  EXPECT_EQ(t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1)).size(), 1u);
  EXPECT_TRUE(t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1)).empty());  // already down
  EXPECT_TRUE(t.Translate(Key(SDL_KEYDOWN, SDLK_ESCAPE, 1)).empty());
  EXPECT_TRUE(t.Translate(Key(SDL_KEYDOWN, SDLK_q)).empty());
}

TEST_F(InputTranslatorTest, KeysMapToEngineKeys) {
  struct Case {
    SDL_Keycode sdl;
    engine::KeyCode key;
  } cases[] = {{SDLK_ESCAPE, engine::KeyCode::Escape}, {SDLK_AC_BACK, engine::KeyCode::Escape},
               {SDLK_F3, engine::KeyCode::F3},         {SDLK_SPACE, engine::KeyCode::Space},
               {SDLK_RETURN, engine::KeyCode::Return}, {SDLK_LEFT, engine::KeyCode::LeftArrow}};
  for (const Case& c : cases) {
    auto down = t.Translate(Key(SDL_KEYDOWN, c.sdl));
    auto up = t.Translate(Key(SDL_KEYUP, c.sdl));
    ASSERT_EQ(down.size(), 1u) << c.sdl;
    ASSERT_EQ(up.size(), 1u) << c.sdl;
    EXPECT_EQ(down[0].kind, Kind::KeyDown);
    EXPECT_EQ(down[0].key, c.key);
    EXPECT_EQ(up[0].kind, Kind::KeyUp);
  }
}

TEST_F(InputTranslatorTest, FingersTakeTheLowestFreeIds) {
  auto a = t.Translate(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  auto b = t.Translate(Finger(SDL_FINGERDOWN, 78, 0.0f, 1.0f));
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].fingerId, 0);
  // 0.5 * 540 = 270, and 960 - 0.25 * 960 = 720.
  EXPECT_EQ(a[0].position, (engine::Vector2{270, 720}));
  EXPECT_EQ(b[0].fingerId, 1);
  EXPECT_EQ(b[0].position, (engine::Vector2{0, 0}));
  // The mouse cannot take the primary touch a finger holds.
  EXPECT_TRUE(t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 1, 1)).empty());
  auto upA = t.Translate(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  ASSERT_EQ(upA.size(), 1u);
  EXPECT_EQ(upA[0].kind, Kind::PointerUp);
  EXPECT_EQ(upA[0].fingerId, 0);
  auto c = t.Translate(Finger(SDL_FINGERDOWN, 79, 0.1f, 0.1f));
  ASSERT_EQ(c.size(), 1u);
  // Finger 78 still holds 1, so the newcomer gets the freed 0 rather than 2.
  EXPECT_EQ(c[0].fingerId, 0);
  EXPECT_TRUE(t.Translate(Finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f)).empty());  // unknown finger
}

TEST_F(InputTranslatorTest, LosingFocusCancelsWhatIsDown) {
  t.Translate(MouseEvent(SDL_MOUSEBUTTONDOWN, 10, 10));
  // The mouse already holds touch 0, so this finger becomes touch 1.
  t.Translate(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  auto cancelled = t.Translate(focus);
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(cancelled[0].kind, Kind::TouchCancel);
  EXPECT_EQ(cancelled[0].fingerId, 0);
  EXPECT_EQ(cancelled[1].fingerId, 1);
  // The cancel has cleared the translator's state, so nothing is cancelled twice.
  EXPECT_TRUE(t.CancelAll().empty());
}

}  // namespace
