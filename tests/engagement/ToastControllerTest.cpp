/*
 * Drives the toast controllers frame by frame and checks what is on the screen, for how long and
 * where. A toast goes through Showing, Displayed, Hiding and Hidden; a message sent meanwhile
 * waits in _toastQueue and starts when the one before it leaves. The achievement toaster uses the
 * same queue, but limits the waiting copies of a message and passes taps to a static set of
 * listeners. The tests read the controllers' public state directly, and time passes for a toaster
 * only when a test runs frames.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EngagementFixture.h"
#include "engagement/toast/ToastController.h"
#include "engine/ui/Canvas.h"

namespace engagement_test {
namespace {

using StandardModules::Toast::AchievementToastController;
using StandardModules::Toast::ToastController;
using StandardModules::Toast::ToastQueueController;
using StandardModules::Toast::ToastState;

// Builds toasters on a canvas and steps them until they reach a given state.
class ToastControllerTest : public EngagementTest {
 protected:
  // Makes a toaster of type T with a 100 high panel and its text. The toaster sits on the canvas,
  // not on the panel, because the panel is switched off whenever no toast is shown.
  template <class T>
  T* Make() {
    auto* canvas = engine::Canvas::Create("Canvas");
    auto* panel = engine::RectTransform::Create("Toast", canvas->transform());
    panel->setSizeDelta({400, 100});
    auto* text = engine::RectTransform::Create("Text", panel)->gameObject()->AddComponent<engine::Text>();
    // Starts hidden, so that a visible panel after Send() is the toaster's doing.
    panel->gameObject()->SetActive(false);
    T* toaster = canvas->gameObject()->template AddComponent<T>();
    toaster->toastContainer = panel;
    toaster->toastText = text;
    return toaster;
  }
  // Frames until the toaster reaches `state`; how long that took.
  float Until(ToastQueueController* toaster, ToastState state, float limit = 30) {
    float spent = 0;
    // Gives up after `limit` seconds, 1800 frames by default, so a state that is never reached
    // fails the checks that follow instead of hanging the run. Returns 0 if the state already
    // holds.
    while (toaster->_state != state && spent < limit) {
      Frames(1);
      spent += 1.0f / 60;
    }
    return spent;
  }
  static float PanelY(ToastQueueController* toaster) { return toaster->toastContainer->position().y; }
};

TEST_F(ToastControllerTest, AToastSlidesInStaysForItsTimeAndSlidesOut) {
  // Expected heights of the panel: 480 shown and 1010 hidden for the plain toaster, about 783.7
  // and 1047.0 for the achievement toaster.
  struct Case {
    const char* name;
    bool achievement;
    float hangTime, stays, shownY, hiddenY;
  } cases[] = {
      {"hang time -1 means 4 seconds", false, -1, 4, 480, 960 + 50},
      {"its own hang time", false, 1.5f, 1.5f, 480, 960 + 50},
      {"the achievement toaster sits higher", true, 2, 2, 960 / 1.225f, 960 + 100 / 1.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cast gives both branches the common base type, without which the conditional would not
    // compile.
    ToastQueueController* toaster = c.achievement
                                        ? static_cast<ToastQueueController*>(Make<AchievementToastController>())
                                        : Make<ToastController>();
    toaster->Send("Goal of the day!", c.hangTime);
    EXPECT_EQ(toaster->_state, ToastState::Showing);
    EXPECT_TRUE(toaster->toastContainer->gameObject()->activeSelf());
    EXPECT_EQ(toaster->toastText->text(), "Goal of the day!");
    EXPECT_NEAR(PanelY(toaster), c.hiddenY, 0.01f);
    EXPECT_TRUE(log.Contains("Toasting Goal of the day!"));
    Until(toaster, ToastState::Displayed);
    EXPECT_NEAR(PanelY(toaster), c.shownY, 0.1f);
    // Timed from Displayed to Hiding, so the slides are left out: a hang time of 1.5 s is about 90
    // frames. The two frames of tolerance cover the counting in whole frames.
    const float shown = Until(toaster, ToastState::Hiding);
    EXPECT_NEAR(shown, c.stays, 2.0f / 60);
    Until(toaster, ToastState::Hidden);
    EXPECT_NEAR(PanelY(toaster), c.hiddenY, 0.1f);
    EXPECT_FALSE(toaster->toastContainer->gameObject()->activeSelf());
    // Removes the canvas with everything on it before the next case makes its own.
    engine::Object::Destroy(toaster->gameObject());
    Frames(1);
  }
}

TEST_F(ToastControllerTest, MessagesShowOneAfterTheOther) {
  auto* toaster = Make<ToastController>();
  toaster->Send("one", 0.5f);
  toaster->Send("two", 0.5f);
  // Just one is waiting: "one" went on the screen at once and never stayed in the queue.
  EXPECT_EQ(toaster->_toastQueue.size(), 1u);
  Until(toaster, ToastState::Hiding);
  EXPECT_EQ(toaster->toastText->text(), "one");
  // Bounded to 600 frames, ten seconds, in case the second message never comes.
  for (int frame = 0; frame < 600 && toaster->toastText->text() == "one"; ++frame) Frames(1);
  EXPECT_EQ(toaster->_state, ToastState::Showing) << "the next one starts as the first leaves";
  EXPECT_EQ(toaster->toastText->text(), "two");
  EXPECT_TRUE(toaster->_toastQueue.empty());
}

TEST_F(ToastControllerTest, TheAchievementToasterKeepsAtMostThreeCopiesOfAMessage) {
  auto* toaster = Make<AchievementToastController>();
  toaster->Send("Unlocked!", 1);  // shows at once: no longer pending
  for (int i = 0; i < 5; ++i) toaster->Send("Unlocked!", 1);
  toaster->Send("Another", 1);
  // Of the five repeats three are kept and two dropped; with "Another" that makes four waiting.
  // The copy on the screen does not count towards the limit.
  EXPECT_EQ(toaster->_toastQueue.size(), 4u);
  EXPECT_EQ(toaster->_messageCounts["Unlocked!"], 3);
  std::vector<std::string> shown{toaster->toastText->text()};
  while (!toaster->_toastQueue.empty() || toaster->_state != ToastState::Hidden) {
    ToastState before = toaster->_state;
    Frames(1);
    // Notes a toast at the moment its state turns to Showing, so each is recorded once however
    // many frames it lasts. The first was already showing and is put in the list before the loop.
    if (before != ToastState::Showing && toaster->_state == ToastState::Showing)
      shown.push_back(toaster->toastText->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Unlocked!", "Unlocked!", "Unlocked!", "Unlocked!", "Another"}));
  // A message's entry is removed when its last waiting copy is shown, not left at zero.
  EXPECT_TRUE(toaster->_messageCounts.empty());
}

TEST_F(ToastControllerTest, ATapTellsEveryListenerTheToastsText) {
  auto* toaster = Make<AchievementToastController>();
  std::vector<std::string> heard;
  AchievementToastController::OnClickListeners()["collection"] = [&heard](const std::string& t) { heard.push_back(t); };
  AchievementToastController::OnClickListeners()["log"] = [&heard](const std::string& t) { heard.push_back(t + "!"); };
  toaster->Send("New card back", -1);
  toaster->OnClick();
  // The listeners are static and outlive this toaster, and they hold a reference to the local
  // `heard`. They must be gone before the test returns.
  AchievementToastController::OnClickListeners().clear();
  EXPECT_EQ(heard, (std::vector<std::string>{"New card back", "New card back!"}));
  EXPECT_TRUE(log.Contains("Achievement toast clicked"));
}

}  // namespace
}  // namespace engagement_test
