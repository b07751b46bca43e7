/*
 * Drives a FrontEnd in window mode on a private X server with scripted SDL events and checks what
 * reaches the engine and the screen. An event pushed onto SDL's queue passes the KeepScripted
 * filter, is picked up by PumpEvents, and shows in Input, the Application facts or behaviour
 * callbacks. Rendering tests read the result back through FrameProbe. Dialogs live in static
 * state, so the tests that open one reset it first. Without a display or a window the tests skip.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "FrameProbe.h"
#include "SdlEvents.h"
#include "TestScene.h"
#include "testkit/XvfbDisplay.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "frontend/FrontEnd.h"
#include "platform/NativeDialogPlatform.h"
#include "testkit/EngineFixture.h"

namespace {

// The server's own pointer and window events (the pointer under the window,
// focus on mapping) carry the window's id; scripted ones carry none and are
// the only ones kept.
int KeepScripted(void*, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT) return e->window.windowID == 0;
  bool mouse = e->type == SDL_MOUSEMOTION || e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP;
  // Motion and button events carry windowID at the same offset in the SDL_Event union, so reading
  // it through motion serves both.
  return !mouse || e->motion.windowID == 0;
}

// A real window on a private X server.
class FrontEndWindowTest : public testkit::EngineTest {
 protected:
  void SetUp() override {
    if (!xvfb.started()) GTEST_SKIP() << xvfb.why();
    frontEnd = std::make_unique<frontend::FrontEnd>(frontend::FrontEndOptions{});
    if (frontEnd->mode() != frontend::FrontEndMode::Window) GTEST_SKIP() << frontEnd->whyNotWindow();
    // Installed last, since both skips above leave before it; TearDown runs after a skip too and
    // clears the filter either way.
    SDL_SetEventFilter(KeepScripted, nullptr);
  }
  void TearDown() override {
    SDL_SetEventFilter(nullptr, nullptr);
    // After a skip for want of a display frontEnd is still null, which reset() accepts.
    frontEnd.reset();
  }

  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e = testkit::MouseEvent(type, x, y);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // Events first, then one engine frame: tests read Input only after the frame that takes in what
  // was pumped.
  void Step() {
    ASSERT_TRUE(frontEnd->PumpEvents());
    Frames(1);
  }

  // Declared before frontEnd, so the X server is up before the window opens and outlives it.
  testkit::XvfbDisplay xvfb;
  std::unique_ptr<frontend::FrontEnd> frontEnd;
};

TEST_F(FrontEndWindowTest, OpensAPortraitWindowAndSetsTheScreen) {
  auto& facts = engine::Application::Facts();
  EXPECT_EQ(facts.screenWidth, 540);
  EXPECT_EQ(facts.screenHeight, 960);
  EXPECT_EQ(facts.orientation, engine::ScreenOrientation::Portrait);
  EXPECT_TRUE(facts.graphicsAvailable);
}

TEST_F(FrontEndWindowTest, TheWindowShowsTheTestSceneAndItsScreenshot) {
  testkit::TestScene scene;
  Step();
  frontEnd->Render();
  testkit::FrameProbe frame(*frontEnd);
  ASSERT_TRUE(frame.ok());
  EXPECT_GT(frame.NonUniformShare(), 0.1);
  engine::Color box = frame.At(frame.width / 2, frame.height / 2);
  EXPECT_GT(box.r, 0.35f);
  EXPECT_LT(box.g, 0.1f);
  EXPECT_TRUE(testkit::Near(frame.At(frame.width / 2, frame.height - 10), testkit::TestScene::kBackground, 0.02f));
  EXPECT_TRUE(testkit::Near(frame.At(50, 50), {0, 1, 0, 1}, 0.02f));
  std::string error;
  EXPECT_TRUE(frontEnd->Screenshot((dataDir / "window.png").string(), error)) << error;
}

TEST_F(FrontEndWindowTest, AResizeUpdatesTheScreenAndItsOrientation) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 800, 500);
  // The filter drops the server's own resize event, which carries the window's id. This one is
  // zeroed, so its windowID of 0 lets it through.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  SDL_PushEvent(&e);
  Step();
  auto& facts = engine::Application::Facts();
  EXPECT_EQ(facts.screenWidth, 800);
  EXPECT_EQ(facts.screenHeight, 500);
  EXPECT_EQ(facts.orientation, engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(facts.safeArea, (engine::Rect{0, 0, 800, 500}));
  // Touches flip against the new height.
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 100);
  Step();
  // 500 - 100 = 400; against the old height of 960 it would be 860.
  EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{10, 400}));
}

TEST_F(FrontEndWindowTest, ScriptedMouseEventsArriveAsThePrimaryTouch) {
  const float h = static_cast<float>(engine::Application::Facts().screenHeight);
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  Step();
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(engine::Input::GetTouch(0).position, (engine::Vector2{100, h - 200}));
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));

  PushMouse(SDL_MOUSEMOTION, 150, 260);
  Step();
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  // Moving down by 60 in window coordinates is -60 in the engine, where y grows upwards.
  EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, (engine::Vector2{50, -60}));

  PushMouse(SDL_MOUSEBUTTONUP, 150, 260);
  Step();
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
  // An ended touch is visible for one frame only, so another step must find none.
  Step();
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(FrontEndWindowTest, EscapeReachesTheEngineAndF3TogglesTheOverlay) {
  for (SDL_Keycode key : {SDLK_AC_BACK, SDLK_F3}) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  Step();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  EXPECT_TRUE(frontEnd->overlayVisible());
  // Two samples give the overlay graph two bars, read at x = 1 and x = 6 below.
  frontEnd->RecordFrameTime(8);
  frontEnd->RecordFrameTime(40);
  frontEnd->Render();
  testkit::FrameProbe frame(*frontEnd);
  ASSERT_TRUE(frame.ok());
  // The graph hangs from the top: the first bar (8 ms) is green, the second (40 ms) red.
  engine::Color first = frame.At(1, frame.height - 110), second = frame.At(6, frame.height - 110);
  EXPECT_GT(first.g, 0.6f);
  EXPECT_LT(first.r, 0.4f);
  EXPECT_GT(second.r, 0.6f);
  EXPECT_EQ(testkit::FrameProbe(*frontEnd).At(2, 2), (engine::Color{0, 0, 0, 1}));
}

TEST_F(FrontEndWindowTest, ADialogTakesTheClicksOnItsButtons) {
  platform::NativeDialogPlatform::Reset();
  std::string pressed;
  platform::NativeDialogPlatform::ShowConfirm(
      "Quit?", "", "Yes", "No", [&] { pressed = "yes"; }, [&] { pressed = "no"; }, false);
  auto layout = frontend::DialogModal().Current(540, 960);
  ASSERT_TRUE(layout);
  const engine::Rect no = layout->buttons[1];
  // The layout measures y from the bottom and SDL from the top, so the button's centre is flipped
  // against the window height of 960.
  const int x = static_cast<int>(no.x + no.width / 2), y = 960 - static_cast<int>(no.y + no.height / 2);
  PushMouse(SDL_MOUSEBUTTONDOWN, 5, 5);  // outside any button: swallowed
  PushMouse(SDL_MOUSEBUTTONUP, 5, 5);
  PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  PushMouse(SDL_MOUSEBUTTONUP, x, y);
  Step();
  EXPECT_EQ(pressed, "no");
  EXPECT_EQ(platform::NativeDialogPlatform::Top(), nullptr);
  // Neither the stray click nor the one on the button may leak into the game, even though the
  // dialog is closed by now.
  EXPECT_EQ(engine::Input::touchCount(), 0);
  EXPECT_FALSE(engine::Input::GetMouseButtonUp(0));
}

TEST_F(FrontEndWindowTest, ATouchThatBeganBeforeADialogStillEnds) {
  platform::NativeDialogPlatform::Reset();
  PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  // The press reaches Input before the dialog opens. Were its release swallowed like other clicks,
  // the touch would never end.
  Step();
  platform::NativeDialogPlatform::ShowInfo("Note", "", "OK", {});
  PushMouse(SDL_MOUSEBUTTONUP, 10, 10);
  Step();
  ASSERT_EQ(engine::Input::touchCount(), 1);
  EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  platform::NativeDialogPlatform::Reset();
}

class AppEvents : public engine::Behaviour {
 public:
  void OnApplicationFocus(bool focused) override { seen += focused ? "focus " : "blur "; }
  void OnApplicationPause(bool paused) override { seen += paused ? "pause " : "resume "; }
  std::string seen;
};

TEST_F(FrontEndWindowTest, WindowFocusAndMinimisingReachTheApplication) {
  auto* events = engine::GameObject::Create("Listener")->AddComponent<AppEvents>();
  Frames(1);
  // Drops whatever the listener heard while starting, so the log holds just the four events below.
  events->seen.clear();
  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                      SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  Step();
  EXPECT_EQ(events->seen, "blur pause resume focus ");
}

// A window left for another is an app sent to the background, which may be
// ended without notice: what it changed is on disk at once.
TEST_F(FrontEndWindowTest, LosingFocusWritesThePreferences) {
  Frames(1);
  engine::PlayerPrefs::SetInt("HS", 9);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  // Only the pump, no engine frame: the save has to happen while the focus event is handled.
  ASSERT_TRUE(frontEnd->PumpEvents());
  engine::PlayerPrefs::Reload();  // what a killed process leaves: the file
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HS"), 9);
}

TEST_F(FrontEndWindowTest, ClosingTheWindowEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  int frames = 0;
  // The quit is already queued, so the loop stops before its first frame callback and still
  // returns 0, though 100 frames were asked for.
  EXPECT_EQ(frontend::RunLoop(*frontEnd, {.frames = 100, .pace = false}, [&] { ++frames; }), 0);
  EXPECT_EQ(frames, 0);
}

}  // namespace
