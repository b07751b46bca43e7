/*
 * Checks the message strip: its queue, timing, width and height on the screen. ShowMessage only
 * queues; the strip changes as frames run, so each test advances time before it looks. Hiding
 * first clears the animator's show flag and switches the strip off a second later, which is why
 * Shown and ShowFlag are read separately.
 */
#include "game/support/Toast.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "testkit/EngineFixture.h"

namespace {

class ToastTest : public testkit::EngineTest {
 protected:
  ToastTest() { toast = Toast::Create(engine::Canvas::Create("Canvas")->transform()); }

  bool Shown() const { return toast->backgroundTransform->gameObject()->activeSelf(); }
  bool ShowFlag() const { return toast->GetComponent<engine::Animator>()->GetBool("show"); }
  std::string Message() const { return toast->messageText->text(); }

  Toast* toast = nullptr;
};

TEST_F(ToastTest, StripIsHiddenUntilAMessageComes) {
  Frames(2);
  EXPECT_EQ(Toast::instance.get(), toast);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(toast->messageTransform->gameObject()->activeSelf());
  EXPECT_FALSE(toast->isShowing);
}

TEST_F(ToastTest, QueuedMessagesShowOneAfterTheOtherEachForItsTimePlusASecondOfHiding) {
  // The first message is due to hide at 3 s and be gone at 4 s; the second then hides at 6 s and
  // is gone at 7 s. The waits below stop shortly after each of these moments.
  toast->ShowMessage("first", 3);
  toast->ShowMessage("second", 2);
  Seconds(0.5f);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(ShowFlag());
  EXPECT_EQ(Message(), "first");
  EXPECT_NEAR(toast->GetComponent<engine::CanvasGroup>()->alpha(), 1, 1e-4) << "faded in";

  Seconds(2.7f);  // 3.2 s: hiding, the strip still there
  EXPECT_FALSE(ShowFlag());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Message(), "first");

  Seconds(1.0f);  // 4.2 s: the second one
  EXPECT_EQ(Message(), "second");
  EXPECT_TRUE(ShowFlag());
  EXPECT_TRUE(toast->isShowing);

  Seconds(1.9f);  // 6.1 s
  EXPECT_FALSE(ShowFlag());
  EXPECT_TRUE(Shown());
  Seconds(1.0f);  // 7.1 s
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(toast->isShowing);
  EXPECT_TRUE(toast->queue.empty());
}

TEST_F(ToastTest, BackgroundFitsTheMessageFromTheNextFrame) {
  toast->ShowMessage("Successfully updated username!", 3);
  Frames(2);
  // The strip is 30 units wider than its text.
  EXPECT_NEAR(toast->backgroundTransform->sizeDelta().x, toast->messageText->preferredWidth() + 30, 1e-3);
  // Rules out a match on an empty text, where the strip would be just the margin.
  EXPECT_GT(toast->messageText->preferredWidth(), 100);
}

TEST_F(ToastTest, StripSitsAtTheHeightOfTheOrientation) {
  EXPECT_EQ(toast->backgroundTransform->anchoredPosition().y, -312);
  toast->SetPosition(false);
  EXPECT_EQ(toast->backgroundTransform->anchoredPosition().y, -187);
  // The text is placed apart from its background, so both must move together.
  EXPECT_EQ(toast->messageTransform->anchoredPosition().y, -187);
}

}  // namespace
