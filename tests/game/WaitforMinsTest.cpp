/*
 * Runs the wait screen under a clock the tests set themselves and checks its countdown, its back
 * key and its reward. Enter() sets the time and then loads the scene, whose loader builds a new
 * screen with its texts and button. The tests step a frame where needed and read the countdown,
 * the preferences and the name of the active scene.
 */
#include "game/lives/WaitforMins.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
namespace SceneManager = engine::SceneManager;

// The old wait screen in a scene of its own, build index 0; 1 and 2 are the
// scenes it leaves for.
class WaitforMinsTest : public testkit::EngineTest {
 protected:
  WaitforMinsTest() {
    // With no offset, local time equals UTC, so Enter() can hand a local date's ticks straight to
    // the UTC clock.
    clock->SetLocalOffsetTicks(0);
    SceneManager::RegisterScene("Wait", [this] {
      // The loader runs on each load, so this pointer always means the screen built last.
      screen = engine::GameObject::Create("Wait")->AddComponent<WaitforMins>();
      auto text = [](const char* name) { return engine::RectTransform::Create(name)->gameObject()->AddComponent<engine::Text>(); };
      screen->Mins = text("Mins");
      screen->Secs = text("Secs");
      screen->InfoText = text("Info");
      screen->rebtn = engine::RectTransform::Create("Button")->gameObject()->AddComponent<engine::Button>();
      // Starts disabled so that a test can see the screen enable it.
      screen->rebtn->setInteractable(false);
    });
    SceneManager::RegisterScene("One", [] {});
    SceneManager::RegisterScene("Two", [] {});
  }
  void Enter(DateTime localNow) {
    clock->SetUtcTicks(localNow.ticks);
    SceneManager::LoadScene("Wait");
  }
  std::string Active() const { return SceneManager::GetActiveScene().name(); }

  WaitforMins* screen = nullptr;
};

// With "sysString" at "0" the clock reads the minute and second of the hour.
TEST_F(WaitforMinsTest, TheClockCountsDownTheFirstFiveMinutesOfTheHour) {
  struct Case {
    int minute, second;
    const char* info;
    const char* scene;
  };
  // The display counts down from 4:59: at 2:15 past the hour it shows 4 - 2 = 2 minutes and 59 -
  // 15 = 44 seconds. The numbers are not padded, hence "0:0" at 4:59. From the fifth minute on,
  // the screen leaves for scene "One".
  const Case cases[] = {
      {0, 0, "NEW LIFE IN 4:59, OR CONTINUE BY...", "Wait"},
      {2, 15, "NEW LIFE IN 2:44, OR CONTINUE BY...", "Wait"},
      {4, 59, "NEW LIFE IN 0:0, OR CONTINUE BY...", "Wait"},
      {5, 0, "NEW LIFE IN 00:00s, OR CONTINUE BY...", "One"},
      {37, 12, "NEW LIFE IN 00:00s, OR CONTINUE BY...", "One"},
  };
  for (const Case& c : cases) {
    PlayerPrefs::SetString("sysString", "0");
    Enter(DateTime(2026, 3, 10, 14, c.minute, c.second));
    EXPECT_TRUE(screen->rebtn->interactable());
    EXPECT_TRUE(screen->watched);
    // Taken before the frame, which may leave the scene. The text and the screen's own numbers are
    // read only in the cases that stay on "Wait".
    engine::Ref<engine::TextGraphic> info = screen->InfoText;
    Frames(1);
    EXPECT_EQ(Active(), c.scene) << c.minute << ":" << c.second;
    if (std::string(c.scene) == "Wait") {
      EXPECT_EQ(info->text(), c.info);
      EXPECT_EQ(screen->mins, 4 - c.minute);
      EXPECT_EQ(screen->secs, 59 - c.second);
    }
  }
}

TEST_F(WaitforMinsTest, AStoredDateCountsFromThere) {
  const DateTime stored(2026, 3, 10, 14, 20, 0);
  PlayerPrefs::SetString("sysString", std::to_string(stored.ticks));  // an unspecified date keeps its ticks
  // 1 minute 30 seconds after the stored date leaves 4 - 1 = 3 minutes and 59 - 30 = 29 seconds.
  // The minute of the hour, 21, plays no part.
  Enter(stored.AddMinutes(1).AddSeconds(30));
  Frames(1);
  EXPECT_EQ(screen->mins, 3);
  EXPECT_EQ(screen->secs, 29);
  // In the binary form of a date the top two bits hold its kind, and bit 62 alone means UTC.
  EXPECT_EQ(WaitforMins::FromBinary(static_cast<int64_t>(stored.ticks | (1ll << 62))).kind, engine::DateTimeKind::Utc);
}

TEST_F(WaitforMinsTest, BackQuitsWithoutLivesAndLeavesWithThem) {
  struct Case {
    int lives;
    bool quits;
  };
  for (const Case& c : {Case{0, true}, Case{3, false}}) {
    // The request stays set once made, so it is cleared before each case.
    engine::Application::Facts().quitRequested = false;
    PlayerPrefs::SetInt("Lives", c.lives);
    // At 14:01 the countdown is still running, so a change to "One" comes from the key and not
    // from the time.
    Enter(DateTime(2026, 3, 10, 14, 1, 0));
    engine::Input::Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
    Frames(1);
    EXPECT_EQ(engine::Application::Facts().quitRequested, c.quits);
    EXPECT_EQ(Active(), c.quits ? "Wait" : "One");
    // The key is released so that the next pass's key down counts as a new press.
    engine::Input::Push({engine::InputEvent::Kind::KeyUp, 0, {}, engine::KeyCode::Escape});
    Frames(1);
  }
}

TEST_F(WaitforMinsTest, TheRewardedVideoGivesFiveLives) {
  Enter(DateTime(2026, 3, 10, 14, 1, 0));
  // Called without a frame in between: the five lives are stored and scene "Two" is active as soon
  // as the call returns.
  screen->rewardedButton();
  EXPECT_EQ(PlayerPrefs::GetInt("Lives"), 5);
  EXPECT_EQ(Active(), "Two");
}

}  // namespace
