/*
 * Checks how NativeDialog turns tags and formats into the texts of a platform dialog, and how
 * button presses and picked dates come back to the caller. The fixture supplies the text lookup
 * and the localization switch through static hooks; each test opens a dialog, then reads or
 * presses the topmost one.
 */
#include <map>

#include "core/FrameworkHooks.h"
#include "engagement/NativeDialog.h"
#include "platform/NativeDialogPlatform.h"
#include "testkit/EngineFixture.h"

namespace {

using platform::NativeDialogPlatform;
using StandardModule::NativeDialog;

// Localization is off until a test calls Localize(true), because the constructor empties the
// hooks.
class NativeDialogTest : public testkit::EngineTest {
 protected:
  NativeDialogTest() {
    engine::Application::Facts().isDebugBuild = true;
    NativeDialogPlatform::Reset();
    StandardModule::Hooks() = {};
    // A tag that is not in the table gives nullopt, which is what makes a text count as not found.
    // The function holds `this`, so the destructor has to remove it before the fixture is gone.
    NativeDialog::GeneralText() = [this](const std::string& tag) -> std::optional<std::string> {
      auto it = table.find(tag);
      if (it == table.end()) return std::nullopt;
      return it->second;
    };
  }
  ~NativeDialogTest() override {
    StandardModule::Hooks() = {};
    NativeDialog::GeneralText() = nullptr;
  }
  void Localize(bool on) {
    StandardModule::Hooks().localizationIsActive = [on] { return on; };
  }
  // Needs an open dialog, since the pointer is dereferenced without a check.
  const platform::OpenDialogInfo& Top() { return *NativeDialogPlatform::Top(); }

  // The entries cover a placeholder at the end, one used twice and a text with none. ndMissing is
  // left out on purpose for the missing tag test.
  std::map<std::string, std::string> table{{"txtConnectionError", "Connection Error{0}"},
                                           {"txtConnectionErrorCode", "Error code {0}, {0}"},
                                           {"txtOK", "OK!"},
                                           {"ndCancel", "Cancel"},
                                           {"plain", "No placeholder"}};
};

// Each format is followed by its own argument: the empty one removes {0} from the title, and 100
// fills both places in the message.
TEST_F(NativeDialogTest, LocalizedFormattedDialogFillsBothFormats) {
  Localize(true);
  bool pressed = false;
  NativeDialog::OpenDialogFormatted("txtConnectionError", "", "txtConnectionErrorCode", "100", "txtOK",
                                    [&] { pressed = true; });
  EXPECT_EQ(Top().title, "Connection Error");
  EXPECT_EQ(Top().message, "Error code 100, 100");
  EXPECT_EQ(Top().buttons, (std::vector<std::string>{"OK!"}));
  NativeDialogPlatform::Press(Top().id, 0);
  EXPECT_TRUE(pressed);
}

TEST_F(NativeDialogTest, FormatWithoutPlaceholderShowsTheTextUnchanged) {
  Localize(true);
  NativeDialog::OpenDialogFormatted("plain", "x", "plain", "y", "txtOK", {});
  EXPECT_EQ(Top().title, "No placeholder");
  EXPECT_EQ(Top().message, "No placeholder");
}

// Just ndMissing is unknown, yet the tags that do have a text are shown raw as well: the message
// reads plain, not No placeholder.
TEST_F(NativeDialogTest, OneMissingTagShowsEveryRawTagAndLogsThem) {
  Localize(true);
  NativeDialog::OpenDialog("txtConnectionError", "plain", "ndMissing", "ndCancel", {}, {}, true);
  EXPECT_EQ(Top().title, "txtConnectionError");
  EXPECT_EQ(Top().message, "plain");
  EXPECT_EQ(Top().buttons, (std::vector<std::string>{"ndMissing", "ndCancel"}));
  EXPECT_TRUE(Top().cancelable);
  EXPECT_TRUE(
      log.Contains("Localization Error: Did not find one of the following tags when trying to create a "
                   "native popup:\ntxtConnectionError\tplain\tndMissing\tndCancel"));
}

// Localize() is not called, so the braces stay in the text and the arguments are dropped without
// an error in the log.
TEST_F(NativeDialogTest, WithoutLocalizationTextsPassAsGivenAndFormatsAreIgnored) {
  NativeDialog::OpenDialogFormatted("Title {0}", "a", "Body {0}", "b", "OK", {});
  EXPECT_EQ(Top().title, "Title {0}");
  EXPECT_EQ(Top().message, "Body {0}");
  EXPECT_FALSE(log.Contains("Localization Error"));
}

TEST_F(NativeDialogTest, ThreeButtonsAndPickersReachThePlatform) {
  Localize(true);
  std::string chosen;
  NativeDialog::OpenDialog(
      "plain", "plain", "txtOK", "ndCancel", "txtOK", [&] { chosen = "accept"; }, [&] { chosen = "neutral"; },
      [&] { chosen = "decline"; });
  EXPECT_EQ(Top().kind, platform::DialogKind::ThreeButtons);
  // Buttons are numbered from 0 in the order accept, neutral, decline, so 2 must reach the last
  // callback.
  NativeDialogPlatform::Press(Top().id, 2);
  EXPECT_EQ(chosen, "decline");

  engine::DateTime closed;
  NativeDialog::OpenDatePicker(2030, 5, 17, {}, [&](engine::DateTime d) { closed = d; });
  EXPECT_EQ(Top().preset, engine::DateTime(2030, 5, 17));
  // Closes on the 18th, a day after the preset, to show that the callback receives the picked date
  // and not the one it opened with.
  NativeDialogPlatform::Close(Top().id, engine::DateTime(2030, 5, 18));
  EXPECT_EQ(closed, engine::DateTime(2030, 5, 18));
  NativeDialog::OpenTimePicker({}, {});
  EXPECT_EQ(Top().kind, platform::DialogKind::TimePicker);
}

}  // namespace
