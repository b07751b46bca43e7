/*
 * Plays the user of native dialogs: opens them, presses buttons or moves a picker, then checks
 * which actions ran and what is still open. Open dialogs are shared static state, with the newest
 * at Top, and each is addressed by the id its Show call returned. Pressing a button runs its
 * action and closes the dialog, while a picker can report changes and stay open until it is
 * closed.
 */
#include "platform/NativeDialogPlatform.h"

#include "testkit/EngineFixture.h"

namespace {

using platform::NativeDialogPlatform;

class NativeDialogPlatformTest : public testkit::EngineTest {
 protected:
  // Clears dialogs an earlier test left open, which would otherwise show up in Top and
  // OpenDialogs.
  NativeDialogPlatformTest() { NativeDialogPlatform::Reset(); }
};

TEST_F(NativeDialogPlatformTest, ButtonsRunTheirActionsAndCloseTheDialog) {
  std::vector<std::string> pressed;
  NativeDialogPlatform::ShowInfo("T", "M", "OK", [&] { pressed.push_back("ok"); });
  int confirm = NativeDialogPlatform::ShowConfirm(
      "T2", "M2", "Yes", "No", [&] { pressed.push_back("yes"); }, [&] { pressed.push_back("no"); }, false);
  int three = NativeDialogPlatform::ShowThreeButtons(
      "T3", "M3", "A", "N", "D", nullptr, [&] { pressed.push_back("neutral"); }, nullptr);

  ASSERT_EQ(NativeDialogPlatform::OpenDialogs().size(), 3u);
  EXPECT_EQ(NativeDialogPlatform::Top()->id, three);
  EXPECT_EQ(NativeDialogPlatform::Top()->buttons, (std::vector<std::string>{"A", "N", "D"}));
  // Three buttons have the indices 0 to 2, so 3 is refused and the dialog stays open for the next
  // press.
  EXPECT_FALSE(NativeDialogPlatform::Press(three, 3));
  EXPECT_TRUE(NativeDialogPlatform::Press(three, 1));
  EXPECT_FALSE(NativeDialogPlatform::Press(three, 1)) << "a closed dialog has no buttons";
  EXPECT_FALSE(NativeDialogPlatform::Cancel(confirm)) << "not cancelable";
  EXPECT_TRUE(NativeDialogPlatform::Press(confirm, 1));
  // The first dialog is on top again now that the two newer ones are closed.
  EXPECT_TRUE(NativeDialogPlatform::Press(NativeDialogPlatform::Top()->id, 0));
  EXPECT_EQ(pressed, (std::vector<std::string>{"neutral", "no", "ok"}));
  EXPECT_EQ(NativeDialogPlatform::Top(), nullptr);
}

TEST_F(NativeDialogPlatformTest, AnActionMayOpenTheNextDialog) {
  NativeDialogPlatform::ShowInfo("first", "", "OK", [] { NativeDialogPlatform::ShowInfo("second", "", "OK", {}); });
  NativeDialogPlatform::Press(NativeDialogPlatform::Top()->id, 0);
  // Closing the first dialog must not take along the one its action has just opened.
  ASSERT_EQ(NativeDialogPlatform::OpenDialogs().size(), 1u);
  EXPECT_EQ(NativeDialogPlatform::Top()->title, "second");
}

TEST_F(NativeDialogPlatformTest, PickersReportChangesAndTheClosingValue) {
  std::vector<engine::DateTime> changes, closes;
  int id = NativeDialogPlatform::ShowDatePicker(
      2024, 2, 29, [&](engine::DateTime d) { changes.push_back(d); }, [&](engine::DateTime d) { closes.push_back(d); });
  EXPECT_EQ(NativeDialogPlatform::Top()->preset, engine::DateTime(2024, 2, 29));
  // The change goes to the first callback and leaves the picker open; Close hands its own value, 2
  // March, to the second callback and adds nothing to changes.
  EXPECT_TRUE(NativeDialogPlatform::Change(id, engine::DateTime(2024, 3, 1)));
  EXPECT_TRUE(NativeDialogPlatform::Close(id, engine::DateTime(2024, 3, 2)));
  EXPECT_EQ(changes.size(), 1u);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0], engine::DateTime(2024, 3, 2));
  EXPECT_TRUE(NativeDialogPlatform::OpenDialogs().empty());
}

TEST_F(NativeDialogPlatformTest, ADatePickerWithAnImpossiblePresetShowsToday) {
  // February 2023 has 28 days. The picker still opens, and the log tells why it shows another
  // date.
  NativeDialogPlatform::ShowDatePicker(2023, 2, 30, {}, {});
  EXPECT_EQ(NativeDialogPlatform::Top()->preset, engine::DateTime::Now().Date());
  EXPECT_TRUE(log.Contains("is not a date"));
}

TEST_F(NativeDialogPlatformTest, AThrowingActionIsLoggedAndTheDialogStillCloses) {
  NativeDialogPlatform::ShowInfo("T", "M", "OK", [] { throw std::runtime_error("boom"); });
  // The exception stays inside Press, which still returns true.
  EXPECT_TRUE(NativeDialogPlatform::Press(NativeDialogPlatform::Top()->id, 0));
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_TRUE(NativeDialogPlatform::OpenDialogs().empty());
}

}  // namespace
