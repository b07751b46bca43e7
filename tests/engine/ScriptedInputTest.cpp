/*
 * Plays scripted touches and keys through ScriptedInput and reads them back from Input one frame
 * at a time. Gestures are queued first and show up only as frames run.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "testkit/EngineFixture.h"

namespace {

using namespace engine;
using ScriptedInputTest = testkit::EngineTest;

TEST_F(ScriptedInputTest, SwipePlaysOneSamplePerFrame) {
  ScriptedInput script;
  script.Swipe({100, 100}, {100, 400}, 4);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 100, 0));
  // Four samples from 100 to 400 lie (400 - 100) / 3 = 100 apart. The first was the Began frame,
  // these are the other three, and the release takes a fifth frame.
  for (float y : {200.0f, 300.0f, 400.0f}) {
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, y));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 100));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
  }
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(script.done());
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, QueuedAfterAFrameStillPlaysNextFrame) {
  Frames(2);
  ScriptedInput script;
  script.Tap(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(ScriptedInputTest, OutlivingTheEngineIsHarmless) {
  auto script = std::make_unique<ScriptedInput>();
  script->Swipe({0, 0}, {0, 10}, 3);
  eng.reset();
  script.reset();
  // Puts an engine back, so that the fixture does not end with an empty pointer.
  eng = std::make_unique<Engine>(Engine::Config{clock});
}

}  // namespace
