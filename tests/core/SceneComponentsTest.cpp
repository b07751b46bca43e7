/*
 * Exercises small scene helpers on a live engine: the back key, a quit message sent by method
 * name, get-or-add of a component, and the debug console's last open time. Input and clock are set
 * by the test before the code under test runs, so the outcomes do not depend on the machine.
 */
#include <cstdint>

#include "core/utils/ComponentExtensions.h"
#include "core/utils/DebugConsoleOptions.h"
#include "core/utils/MenuInputManager.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "testkit/EngineFixture.h"

namespace {

using Corvane::Game::Extensions::ComponentExtensions;
using StandardModules::MenuInputManager;

class SceneComponentsTest : public testkit::EngineTest {};

TEST_F(SceneComponentsTest, BackPressOnlyInTheFrameTheKeyWentDown) {
  engine::GameObject::Create("menu")->AddComponent<MenuInputManager>();
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
  Frames(1);
  EXPECT_TRUE(MenuInputManager::BackPress());
  Frames(1);
  EXPECT_FALSE(MenuInputManager::BackPress());
}

TEST_F(SceneComponentsTest, QuitGameIsBoundByName) {
  auto* go = engine::GameObject::Create("menu");
  go->AddComponent<MenuInputManager>();
  // The popup message goes first to show that it is bound but does not itself request the quit.
  go->SendMessage("QuitGamePopup", true);
  EXPECT_FALSE(engine::Application::Facts().quitRequested);
  go->SendMessage("QuitGame", true);
  EXPECT_TRUE(engine::Application::Facts().quitRequested);
}

struct Marker : engine::Behaviour {};

TEST_F(SceneComponentsTest, GetOrAddAddsOnlyOnce) {
  auto* go = engine::GameObject::Create("holder");
  bool isNew = false;
  Marker* added = ComponentExtensions::GetOrAdd<Marker>(go, &isNew);
  EXPECT_TRUE(isNew);
  // This call starts from a component instead of its object, and must find the same marker and set
  // the flag back to false.
  Marker* again = ComponentExtensions::GetOrAdd<Marker>(static_cast<engine::Component*>(added), &isNew);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(added, again);
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneComponentsTest, LastOpenTimeGoesOneCalendarMonthBackAndIsSaved) {
  clock->SetUtcTicks(engine::DateTime(2026, 3, 31, 10, 0, 0, 0, engine::DateTimeKind::Utc).ticks);
  int64_t stored = 0;
  int saves = 0;
  // The callbacks stand in for storage, so the test sees both the value written and how often it
  // is saved.
  DebugConsoleOptions options([&](int64_t ticks) { stored = ticks; }, [&] { ++saves; });
  options.SetLastOpenTimeToLastMonth();
  // February 2026 has no 31st, so the day is cut to 28 while the hour stays 10.
  EXPECT_EQ(stored, engine::DateTime(2026, 2, 28, 10).ticks);
  EXPECT_EQ(saves, 1);
}

}  // namespace
