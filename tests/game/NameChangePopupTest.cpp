/*
 * Drives the nickname popup through its own field and handlers, then compares four places that
 * must agree: the popup, the menu label, the live player record and the save file. The sample
 * record is on disk before the menu opens, so a test starts from the name "Striker". Typing is
 * done by setting the field's text, and Save is mostly called directly, past the button and its
 * enabled state.
 */
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "game/menu/NameChangePopup.h"
#include "game/support/Toast.h"
#include "MenuFixture.h"

namespace menu_test {
namespace {

class NameChangePopupTest : public MenuTest {
 protected:
  NameChangePopupTest() {
    Doredazi::Utils::FileSerializer::Save(SampleRecord());
    Manager(Status::Success);
    RecordHolder();
    menu = OpenMenu();
  }

  // The result is null if the menu did not open the popup, so callers should check it before use.
  NameChangePopup* Open() {
    menu->OpenNameChangePopup();
    Frames(1);
    return engine::FindObjectOfType<NameChangePopup>();
  }
  std::string Placeholder(NameChangePopup* popup) {
    return dynamic_cast<engine::TextGraphic*>(popup->newNameInputField->placeholder.get())->text();
  }
  // One frame runs first to let a new toast appear. The empty string stands for both no toast
  // object and one that is not showing.
  std::string LastToast() {
    Frames(1);
    return Toast::instance && Toast::instance->isShowing ? Toast::instance->messageText->text() : "";
  }

  Mainmenu* menu = nullptr;
};

TEST_F(NameChangePopupTest, OpensWithTheCurrentNameAndAnEmptyField) {
  NameChangePopup* popup = Open();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->currentNameTextBox->text(), "Striker");
  EXPECT_EQ(popup->newNameInputField->text(), "");
}

TEST_F(NameChangePopupTest, NameRules) {
  struct Case {
    const char* typed;
    const char* nickname;  // afterwards
    const char* placeholder;
    const char* toast;
  };
  // The rows run in order on one record, so the name stays "Striker" until the fourth row changes
  // it. The two refused names are disguised, one with a digit for a letter and one with spaces
  // between letters, so a plain word search would miss them.
  const Case cases[] = {
      {"", "Striker", "Enter new name", ""},
      {"B1tch", "Striker", "Chose different name", "Please Pick Another Username!"},
      {"super  c u n t", "Striker", "Chose different name", "Please Pick Another Username!"},
      {"Goal Machine", "Goal Machine", "Name changed", "Successfully updated username!"},
      {"Goal Machine", "Goal Machine", "Name changed", "Successfully updated username!"},  // unchanged: saved again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    NameChangePopup* popup = Open();
    ASSERT_TRUE(popup);
    // The constructor or an earlier row may have left a file; removing it means that a file found
    // below was written by this Save.
    std::filesystem::remove(Doredazi::Utils::FileSerializer::GetSaveFilePath(true));
    popup->newNameInputField->setText(c.typed);
    popup->Save();
    EXPECT_EQ(UserData::Instance()->Nickname(), c.nickname);
    EXPECT_EQ(Placeholder(popup), c.placeholder);
    EXPECT_EQ(popup->newNameInputField->text(), "");
    bool accepted = std::string(c.toast) == "Successfully updated username!";
    EXPECT_EQ(Doredazi::Utils::FileSerializer::FileExists(Doredazi::Utils::FileSerializer::GetSaveFilePath(true)),
              accepted);
    if (accepted) {
      EXPECT_EQ(Saved().nickname, c.nickname);
      EXPECT_EQ(popup->title->text(), "Name changed");
      EXPECT_EQ(popup->currentNameTextBox->text(), c.nickname);
      EXPECT_EQ(menu->userNameText->text(), c.nickname);
    }
    EXPECT_EQ(LastToast(), c.toast);
    popup->Close();
    // Without the wait, this row's toast could still be showing and be taken for the next row's.
    Seconds(4.5f);  // the toast has gone
  }
}

TEST_F(NameChangePopupTest, SaveNeedsMoreThanOneCharacterAndNamesAreCut) {
  NameChangePopup* popup = Open();
  auto* save = engine::GameObject::Find("Canvas/NameChangePopup/Panel/Save")->GetComponent<engine::Button>();
  // The third input is a single accented letter that takes two bytes in UTF-8, so counting bytes
  // would wrongly enable the button.
  for (auto [typed, allowed] : {std::pair{"", false}, {"A", false}, {"\xc3\x89", false}, {"Ab", true}}) {
    popup->newNameInputField->setText(typed);
    Frames(1);
    EXPECT_EQ(save->interactable(), allowed) << typed;
  }
  // Of the 26 letters the first 20 stay, A to T, and the cut happens on setting the text, with no
  // frame in between.
  popup->newNameInputField->setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(popup->newNameInputField->text(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(NameChangePopupTest, WithoutNetworkOnlyTheNoticeShows) {
  NameChangePopup* popup = Open();
  // The network goes only after the popup is open, so Save itself meets the lost connection; the
  // reopening below tests the menu's own check.
  engine::Application::Facts().internetReachability = engine::NetworkReachability::NotReachable;
  popup->newNameInputField->setText("Offline Hero");
  popup->Save();
  Frames(1);
  EXPECT_TRUE(engine::GameObject::Find("NoInternet"));
  EXPECT_EQ(UserData::Instance()->Nickname(), "Striker");
  EXPECT_EQ(popup->newNameInputField->text(), "Offline Hero");

  popup->Close();
  // Lets the closed popup disappear, or the search below could find the old one.
  Frames(1);
  menu->OpenNameChangePopup();
  Frames(1);
  EXPECT_FALSE(engine::FindObjectOfType<NameChangePopup>()) << "the menu shows the notice instead";
  EXPECT_EQ(engine::FindObjectsOfType<engine::Button>().size() > 0, true);
}

TEST_F(NameChangePopupTest, NicknameTagsAreShownAsTyped) {
  NameChangePopup* popup = Open();
  popup->newNameInputField->setText("<size=300>Big");
  popup->Save();
  EXPECT_EQ(menu->userNameText->text(), "<size=300>Big");
  // With rich text off on both labels, a tag in a name is drawn as characters and cannot change
  // the text's size.
  EXPECT_FALSE(menu->userNameText->richText);
  EXPECT_FALSE(popup->currentNameTextBox->richText);
}

}  // namespace
}  // namespace menu_test
