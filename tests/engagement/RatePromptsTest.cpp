// The rating panel, the decline button and the native rate pop-ups, as the
// player meets them: through the application manager, the panel's buttons
// and the native dialogs' buttons.
#include <string>

#include "EngagementFixture.h"
#include "engagement/rate/NativeRatePopups.h"
#include "engagement/rate/RateGame.h"
#include "engagement/rate/RatePrompt.h"
#include "engine/input/ScriptedInput.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"

namespace engagement_test {
namespace {

using engine::PlayerPrefs;
using platform::NativeDialogPlatform;

// Fixture for the rating tests. It gives the manager a version and a store link and makes a canvas
// to open panels on. The tests compare against the same two literals, so a change here must be
// repeated in them.
class RatePromptsTest : public EngagementTest {
 protected:
  RatePromptsTest() {
    Manager().CurrentVersion = "2.4";
    Manager().gameRatingLink = "market://details?id=com.kelvara.doredazi";
    canvas = engine::Canvas::Create("Canvas");
  }

  // The panel as the manager shows it under a canvas, after its first frame.
  RateGame& OpenPanel() {
    auto panelTemplate = engine::Resources::Load<engine::GameObjectTemplate>(RateGame::TemplatePath);
    EXPECT_TRUE(panelTemplate);
    // Each call makes a new panel under the same canvas, so a test may open several; the scene
    // owns them and the caller gets a reference.
    engine::GameObject* made = panelTemplate->Instantiate(canvas->transform());
    Frames(1);
    return *made->GetComponent<RateGame>();
  }
  // A null reference counts as hidden. The object's own flag is read, not its parents', so a child
  // of a hidden panel can still count as shown.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  // Counts the stars whose first child object is active. This depends on the hierarchy: the filled
  // image has to stay the first child of its star button.
  static int FilledStars(const RateGame& panel) {
    int filled = 0;
    for (const auto& star : panel.starButton)
      filled += star->transform()->children().front()->gameObject()->activeSelf() ? 1 : 0;
    return filled;
  }
  // Payload of the newest event of whatever name. There must be one, since back() on an empty list
  // is undefined; the tests assert the number of Rating events before they call this.
  static std::string LastPayload() { return platform::AttributionSdk::Events().back().payload; }

  engine::Canvas* canvas = nullptr;
};

TEST_F(RatePromptsTest, OpeningThePanelShowsTheStarsAndCountsAsRating) {
  RateGame& panel = OpenPanel();
  EXPECT_TRUE(Shown(panel.mainPanel));
  EXPECT_FALSE(Shown(panel.feedBackPanel));
  EXPECT_FALSE(Shown(panel.ratingMarketPanel));
  // The accept button stays locked until a star is chosen; the feedback test below sees it
  // unlocked after a tap.
  EXPECT_FALSE(panel.acceptButton->interactable());
  EXPECT_EQ(panel.starButton.size(), 5u);
  EXPECT_EQ(panel.link, "market://details?id=com.kelvara.doredazi");
  EXPECT_EQ(PlayerPrefs::GetString("unityrate.version"), "2.4") << "as the panel always did";
  // Opening records the version in the prefs but sends no event; the Rating event waits for the
  // player's choice.
  EXPECT_TRUE(Sent("Rating").empty());
}

// Goes through scripted input rather than onClick, so the star's place on the screen and the
// delivery of touches are tested as well.
TEST_F(RatePromptsTest, TheFifthStarTappedSendsTheRatingAndStartsTheStoreReview) {
  RateGame& panel = OpenPanel();
  engine::Rect star = engine::RectTransform::Of(panel.starButton[4]->gameObject())->worldRect();
  const engine::Vector2 centre{star.x + star.width / 2, star.y + star.height / 2};
  engine::ScriptedInput input;
  // Start and end are the same point, which makes the swipe a tap on the middle of the star.
  input.Swipe(centre, centre, 1);
  // The touch is handled while frames run, so nothing can be checked before them.
  Frames(4);
  ASSERT_EQ(Sent("Rating").size(), 1u);
  EXPECT_NE(LastPayload().find("\"counter\":\"rate_me\""), std::string::npos);
  EXPECT_NE(LastPayload().find("\"type\":\"rated\""), std::string::npos);
  EXPECT_NE(LastPayload().find("\"score\":5"), std::string::npos);
  EXPECT_FALSE(panel.gameObject()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("isAppRated"), 1);
  // Further frames let the manager take up the review. A count of exactly one afterwards shows
  // that the request is not repeated from frame to frame.
  Frames(4);
  EXPECT_EQ(Manager()._reviewManager->requestCount(), 1) << "the review flow, not the panel again";
  EXPECT_TRUE(Manager()._playReviewInfo) << "a ticket the manager launches on its next frame";
}

TEST_F(RatePromptsTest, FewerStarsOpenTheFeedbackWhoseTextIsSentCut) {
  // One way through the feedback: stars tapped, text typed, and whether it is sent or skipped. The
  // button decides the event's type, while the text goes along in both cases, so the skipped "meh"
  // still arrives as end_state.
  struct Case {
    const char* name;
    int stars;
    std::string message;
    bool send;
    std::string type, endState;
  } cases[] = {
      {"a long message is cut to 200 characters", 3, std::string(250, 'a'), true, "rated", std::string(200, 'a')},
      {"characters, not bytes", 1, std::string(120, 'a') + std::string(100, 'e') + "\xC3\xA9", true, "rated",
       std::string(120, 'a') + std::string(80, 'e')},
      {"a short message goes whole", 4, "More teams please", true, "rated", "More teams please"},
      {"skipping sends the text with the skip type", 2, "meh", false, "rated_skip", "meh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Events would otherwise add up over the cases, and the check for exactly one Rating event
    // would fail from the second case on.
    platform::AttributionSdk::Reset();
    RateGame& panel = OpenPanel();
    // Buttons count from zero: three stars press starButton[2], and the check below then finds
    // stars 1 to 3 filled.
    panel.starButton[c.stars - 1]->onClick.Invoke();
    EXPECT_EQ(FilledStars(panel), c.stars);
    EXPECT_TRUE(panel.acceptButton->interactable());
    EXPECT_FALSE(Shown(panel.mainPanel));
    EXPECT_TRUE(Shown(panel.feedBackPanel));
    // Below five stars the tap itself sends nothing. The event waits for send or skip, so that
    // score and text travel together.
    EXPECT_TRUE(Sent("Rating").empty());
    panel.userMessage->setText(c.message);
    if (c.send)
      panel.SendMail();
    else
      panel.SkipMail();
    ASSERT_EQ(Sent("Rating").size(), 1u);
    EXPECT_NE(LastPayload().find("\"type\":\"" + c.type + "\""), std::string::npos);
    EXPECT_NE(LastPayload().find("\"end_state\":\"" + c.endState + "\""), std::string::npos);
    EXPECT_NE(LastPayload().find("\"score\":" + std::to_string(c.stars)), std::string::npos);
    // Sending and skipping both close the panel.
    EXPECT_FALSE(panel.gameObject()->activeSelf());
    EXPECT_FALSE(Manager()._playReviewInfo) << "no review below five stars";
  }
}

TEST_F(RatePromptsTest, LaterRaisesTheReminderAndTheStoreViewOpensTheLink) {
  RateGame& panel = OpenPanel();
  panel.RateLater();
  // The stored reminder grows by one panel.remindRating with each postponement. With a step of 10,
  // for example, it would be 20 after the first and 30 after the second.
  EXPECT_EQ(PlayerPrefs::GetInt("remindRating"), 2 * panel.remindRating);
  EXPECT_FALSE(panel.gameObject()->activeSelf());
  // A second panel shows that the raised value carries over between panels through the prefs.
  RateGame& again = OpenPanel();
  again.RateLater();
  EXPECT_EQ(PlayerPrefs::GetInt("remindRating"), 3 * panel.remindRating);
  // Called on a panel that RateLater() has already hidden; opening the link and marking the app as
  // rated do not need it to be visible.
  again.RateMarket();
  EXPECT_EQ(engine::Application::Facts().openedUrls.back(), "market://details?id=com.kelvara.doredazi");
  EXPECT_EQ(PlayerPrefs::GetInt("isAppRated"), 1);
}

// A decline counts one postponement and stores the moment two days ahead, as ticks written out in
// a string.
TEST_F(RatePromptsTest, DecliningPostponesAndHidesThePrompt) {
  auto* prompt = engine::GameObject::Create("Prompt")->AddComponent<RatePrompt>();
  prompt->DeclinePrompt();
  EXPECT_FALSE(prompt->gameObject()->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("maxAskLaters"), 1);
  // Compared to the exact tick, so the clock must not move between the decline and this line;
  // running a frame in between would break the test.
  EXPECT_EQ(PlayerPrefs::GetString("unityrate.strTicks"),
            std::to_string(StandardModule::VxGameManager::GetUtcNow().AddDays(2).ticks));
}

TEST_F(RatePromptsTest, TheNativeRatePopUpsButtonsReachTheGateAndTheEvents) {
  // One button of the native dialog and what pressing it must leave behind: the view's state, a
  // log line and the type in the Rating event. The index follows the order of the button labels
  // checked below.
  struct Case {
    size_t button;
    RatePopupState state;
    const char* line;
    const char* type;
  } cases[] = {
      {0, RatePopupState::RATED, "Rate Button pressed", "rated"},
      {1, RatePopupState::REMIND, "Remind Button pressed", "later"},
      {2, RatePopupState::DECLINED, "Declined Button pressed", "never"},
  };
  auto* view = engine::GameObject::Create("RateView")->AddComponent<NativeRateUsView>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case starts without the prefs of the one before, so unityrate.disabled, read after the
    // loop, can come from the last case alone.
    PlayerPrefs::DeleteAll();
    platform::AttributionSdk::Reset();
    view->RatePopUp();
    const platform::OpenDialogInfo* dialog = NativeDialogPlatform::Top();
    // Fatal on failure, because the pointer is dereferenced straight away.
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, "Like this game?");
    EXPECT_EQ(dialog->message, "Please rate to support future updates!");
    EXPECT_EQ(dialog->buttons, (std::vector<std::string>{"Rate app", "Later", "No, thanks"}));
    ASSERT_TRUE(NativeDialogPlatform::Press(dialog->id, c.button));
    // The pop-up object is looked up by name below and has to be gone by then, which takes a frame
    // after the press.
    Frames(1);
    EXPECT_EQ(view->lastState, c.state);
    EXPECT_TRUE(log.Contains(c.line));
    ASSERT_EQ(Sent("Rating").size(), 1u);
    EXPECT_NE(LastPayload().find(std::string("\"type\":\"") + c.type + "\""), std::string::npos);
    EXPECT_FALSE(engine::GameObject::Find("AndroidRateUsPopUp")) << "the pop-up object goes";
  }
  // What the last case (never) and the first (rated) left.
  EXPECT_EQ(PlayerPrefs::GetString("unityrate.disabled"), "true");
  // Opened links are not cleared between the cases, so the one from the first case is still at the
  // front.
  EXPECT_EQ(engine::Application::Facts().openedUrls.front(), "market://details?id=com.kelvara.doredazi");
}

TEST_F(RatePromptsTest, LaterOnTheNativePopUpPostponesTwice) {
  // The pop-up object and its view each postpone: one press counts two.
  auto* view = engine::GameObject::Create("RateView")->AddComponent<NativeRateUsView>();
  view->RatePopUp();
  NativeDialogPlatform::Press(NativeDialogPlatform::Top()->id, 1);
  // Two, where the decline button of RatePrompt counts one.
  EXPECT_EQ(PlayerPrefs::GetInt("maxAskLaters"), 2);
}

// Button 1 of the dialog is "No" and button 0 of the message is its OK; each answer ends up in the
// view's lastState.
TEST_F(RatePromptsTest, TheDialogAndMessagePopUpsAnswerTheirStates) {
  auto* view = engine::GameObject::Create("RateView")->AddComponent<NativeRateUsView>();
  view->DialogPopUp();
  EXPECT_EQ(NativeDialogPlatform::Top()->buttons, (std::vector<std::string>{"Yes", "No"}));
  NativeDialogPlatform::Press(NativeDialogPlatform::Top()->id, 1);
  EXPECT_EQ(view->lastState, RatePopupState::NO);
  view->MessagePopUp();
  NativeDialogPlatform::Press(NativeDialogPlatform::Top()->id, 0);
  EXPECT_EQ(view->lastState, RatePopupState::OK);
  // These pop-ups are not ratings: they send no event and leave the version unrecorded, unlike the
  // rating panel.
  EXPECT_TRUE(Sent("Rating").empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("unityrate.version"));
}

}  // namespace
}  // namespace engagement_test
