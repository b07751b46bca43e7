/*
 * Checks the main menu against a stored user record: what it shows on opening, what team changes
 * write back, the monthly winner panel, dialogs, languages and portrait layout. The usual path
 * saves a record, creates the manager and the record holder, then opens the menu, which fills its
 * texts from the loaded record. Menu actions are then called directly or tapped by path, and
 * Saved() is compared with what the menu shows. The team table, the player prefs and the UserData
 * instance are shared, so tests that loop over records reload or reset them between rows.
 */
#include <set>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "MenuFixture.h"
#include "game/menu/NameChangePopup.h"

namespace menu_test {
namespace {

using Doredazi::Utils::FileSerializer;

class MainmenuTest : public MenuTest {
 protected:
  // The order matters: the record is saved before the holder exists, and the menu opens last, so
  // it finds a loaded record and initializes at once. Tests that need another record pass a
  // changed copy of the sample.
  Mainmenu* MenuWithRecord(UserDataInfo stored = SampleRecord()) {
    FileSerializer::Save(stored);
    Manager(Status::Success);
    RecordHolder();
    return OpenMenu();
  }
};

TEST_F(MainmenuTest, ShowsTheBestScoreNicknameAndStoredTeam) {
  // Stored before the menu opens, so the best score is there when its text is first written.
  engine::PlayerPrefs::SetInt("HS", 17);
  Mainmenu* menu = MenuWithRecord();
  ASSERT_TRUE(menu && menu->initialized());
  EXPECT_EQ(menu->best->text(), "Best : 17");
  EXPECT_EQ(menu->userNameText->text(), "Striker");
  EXPECT_EQ(menu->currentIndex, 3);
  EXPECT_EQ(menu->TeamName->text(), "Brazil");
  EXPECT_EQ(menu->TeamFlag->sprite(), TeamFlags::countries()[3].Flag);
  EXPECT_EQ(engine::PlayerPrefs::GetString("sysString"), "0");
  // Opening the menu once makes exactly one sign-in request.
  EXPECT_EQ(platform::GameServices::AuthenticateRequests(), 1);
}

TEST_F(MainmenuTest, WaitsUninitializedWhileTheRecordIsNotLoaded) {
  // A pending manager keeps the record from loading, so the menu object exists but must leave its
  // texts empty.
  Manager(Status::Pending);
  RecordHolder();
  Mainmenu* menu = OpenMenu();
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->initialized());
  EXPECT_EQ(menu->userNameText->text(), "");
}

TEST_F(MainmenuTest, NextAndPrevWrapThroughTheFortyFourTeamsAndSave) {
  UserDataInfo stored = SampleRecord();
  stored.teamIconName = "Wales";
  // Index 43 is the last of the 44 teams, so the next step forward has to wrap to 0. Name and
  // index are set together to describe the same team.
  stored.teamIconIndex = 43;
  Mainmenu* menu = MenuWithRecord(stored);
  ASSERT_EQ(menu->currentIndex, 43);
  EXPECT_EQ(menu->TeamName->text(), "Wales");

  menu->NextTeam();
  EXPECT_EQ(menu->currentIndex, 0);
  EXPECT_EQ(Saved().teamIconName, "Argentina");
  EXPECT_EQ(Saved().teamIconIndex, 0);
  EXPECT_EQ(menu->TeamName->text(), "Argentina");
  EXPECT_EQ(menu->TeamFlag->sprite(), TeamFlags::countries()[0].Flag);

  menu->PrevTeam();
  EXPECT_EQ(menu->currentIndex, 43);
  EXPECT_EQ(Saved().teamIconName, "Wales");
  // The team name goes to the player prefs as well as to the saved record, and both must agree
  // after a change.
  EXPECT_EQ(engine::PlayerPrefs::GetString("Team"), "Wales");

  // A full round from index 43: step 1 gives 44 % 44 = 0 and step 44 gives 87 % 44 = 43, the start
  // again. Each step must have saved its team before the next one.
  for (int i = 1; i <= 44; ++i) {
    menu->NextTeam();
    const auto& team = TeamFlags::countries()[static_cast<size_t>((43 + i) % 44)];
    ASSERT_EQ(Saved().teamIconName, team.Name);
    ASSERT_EQ(menu->TeamName->text(), team.Name) << "every team has its shown name";
    ASSERT_TRUE(menu->TeamFlag->sprite()) << team.Name;
  }
  EXPECT_EQ(menu->currentIndex, 43);
}

TEST_F(MainmenuTest, ARecordWithoutATeamGetsARandomTeamSavedAtOnce) {
  // Six forms of having no team: absent, empty, blanks, two empty JSON values, and a name that is
  // not in the table.
  const std::optional<std::string> none[] = {std::nullopt, "", "  ", "{}", "[]", "Atlantis"};
  Manager(Status::Success);
  RecordHolder();
  std::set<int> drawn;
  for (const auto& team : none) {
    SCOPED_TRACE(team.value_or("(absent)"));
    UserDataInfo stored = SampleRecord();
    stored.teamIconName = team;
    FileSerializer::Save(stored);
    // The holder outlives the loop, so it has to load the file just saved; otherwise the menu
    // would open on the previous record.
    UserData::Instance()->Initialize();
    Mainmenu* menu = OpenMenu();
    ASSERT_TRUE(menu->initialized());
    // The drawn team must already be in the file, with name and index matching what the menu
    // holds, or the next start could show another team.
    EXPECT_EQ(Saved().teamIconName, TeamFlags::countries()[static_cast<size_t>(menu->currentIndex)].Name);
    EXPECT_EQ(Saved().teamIconIndex, menu->currentIndex);
    drawn.insert(menu->currentIndex);
  }
  // Six equal draws would fail here; two different teams among them are enough.
  EXPECT_GT(drawn.size(), 1u) << "drawn, not the first team every time";
}

TEST_F(MainmenuTest, PlayLoadsTheGameScene) {
  Mainmenu* menu = MenuWithRecord();
  engine::Text* label = menu->btn->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(label->text(), "PLAY");
  // No scene named "Main" is registered yet, so the load cannot leave the menu and the changed
  // label can be read.
  menu->Play();  // the game scene is not there yet: the menu stays
  EXPECT_EQ(label->text(), "Loading");

  engine::SceneManager::RegisterScene("Main", [] { engine::GameObject::Create("Pitch"); });
  // Goes through the button's click event, so the wiring to Play is checked too.
  menu->btn->onClick.Invoke();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Main");
  EXPECT_TRUE(engine::GameObject::Find("Pitch"));
  Frames(1);
  EXPECT_TRUE(UserData::Instance()) << "the record outlives the menu";
}

// The winner panel shows when the stamped month differs from this one and
// the stamp is not 0; the stamp is refreshed on every visit.
TEST_F(MainmenuTest, SeasonCheckWaitsForLastMonthsRanksThenStampsTheRecord) {
  const engine::DateTime now = StandardModule::VxGameManager::GetUtcNow();
  // One visit: the stamp found in the record and whether the winner panel should open for it.
  struct Case {
    const char* what;
    int64_t stamp;
    bool panel;
  };
  // Just the month of the year is compared, so a stamp twelve months old counts as this month and
  // opens nothing. The row for this month goes back one day, except on the 1st, where that would
  // land in the month before.
  const Case cases[] = {
      {"first visit", 0, false},
      {"last month", now.AddMonths(-1).ticks, true},
      {"this month", now.AddDays(-1 * (now.Day() > 1 ? 1 : 0)).ticks, false},
      {"a year ago", now.AddMonths(-12).ticks, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserDataInfo stored = SampleRecord();
    stored.lastSeasonTime = c.stamp;
    FileSerializer::Save(stored);
    // The first row creates the manager and the holder; later rows reuse them and reload the
    // record below.
    if (!UserData::Instance()) {
      Manager(Status::Success);
      RecordHolder();
    }
    UserData::Instance()->Initialize();
    // The table is shared, so ranks from the row before would let the check run too early.
    ResetTeamTable();
    Mainmenu* menu = OpenMenu();
    // Without ranks the check must wait, however many frames pass, and must leave the stamp alone;
    // otherwise the month's winner would be lost.
    Frames(2);
    EXPECT_FALSE(menu->leaderboardWinnerPopup->gameObject()->activeSelf());
    EXPECT_EQ(Saved().lastSeasonTime, c.stamp) << "no ranks yet: no check";

    // Team 0 gets rank 3 on purpose: a check that took the first ranked team rather than rank 1
    // would name it instead of Colombia.
    TeamFlags::countries()[0].LastMonthRank = 3;
    TeamFlags::countries()[5].LastMonthRank = 1;
    TeamFlags::countries()[5].LastMonthGoals = 812;
    // One frame is enough for the open menu to notice the ranks and run the check.
    Frames(1);
    EXPECT_EQ(menu->leaderboardWinnerPopup->gameObject()->activeSelf(), c.panel);
    // The new stamp is no earlier than the time read at the start of the test, whether or not the
    // panel opened.
    EXPECT_GT(Saved().lastSeasonTime, now.ticks - 1);
    if (c.panel) {
      EXPECT_EQ(menu->leaderboardWinnerPopup->countryName->text(), "Colombia");
      EXPECT_EQ(menu->leaderboardWinnerPopup->goalCount->text(), "812");
    }
  }
}

// What the game writes in English into the menu's texts shows in the
// player's language, its numbers kept.
TEST_F(MainmenuTest, TextsTheMenuWritesFollowTheLanguage) {
  struct Case {
    const char* code;
    const char* best;
    const char* team;
    const char* month;
  } cases[] = {
      {"DE", "Rekord : 17", "Kolumbien", "Juni 2026"},
      {"ES", "Mejor : 17", "Colombia", "Junio de 2026"},
      {"FR", "Record : 17", "Colombie", "Juin 2026"},
      {"EN", "Best : 17", "Colombia", "June 2026"},
  };
  engine::PlayerPrefs::SetInt("HS", 17);
  Mainmenu* menu = MenuWithRecord();
  LeaderboardWinner* winner = menu->leaderboardWinnerPopup.get();
  // Rank 1 makes this team the winner, whose name the panel fills in by itself when it is shown.
  TeamFlags::countries()[5].LastMonthRank = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The menu stays open across the switch, so texts already written have to change in place.
    testkit::SwitchLanguage(c.code);
    EXPECT_EQ(menu->best->text(), c.best);
    winner->gameObject()->SetActive(true);
    // A fixed date keeps the expected month independent of the day the test runs: July 2026 gives
    // June 2026.
    winner->monthYear->setText(LeaderboardWinner::LastMonthText(engine::DateTime(2026, 7, 31)));
    EXPECT_EQ(winner->countryName->text(), c.team);
    EXPECT_EQ(winner->monthYear->text(), c.month);
    winner->OnCloseButton();
  }
}

// Two edges of stepping back a month: January must also lower the year, and 31 July must give June
// although June has no 31st.
TEST_F(MainmenuTest, WinnerPanelNamesTheMonthBefore) {
  EXPECT_EQ(LeaderboardWinner::LastMonthText(engine::DateTime(2026, 1, 15)), "December 2025");
  EXPECT_EQ(LeaderboardWinner::LastMonthText(engine::DateTime(2026, 7, 31)), "June 2026");
}

TEST_F(MainmenuTest, MailLinkEscapesBlanksAsPercentTwenty) {
  // A blank must become %20, because mail programs do not read a plus sign in a mailto link as a
  // blank. A real plus sign is escaped to %2B, so neither character is left in the finished link.
  EXPECT_EQ(Mainmenu::MyEscapeURL("a b+c/d\n"), "a%20b%2Bc%2Fd%0A");
  std::string link = Mainmenu::ContactMailLink("KA42");
  // Searching backwards from position 0 can match just at the start, so this tests that the link
  // begins with the text.
  EXPECT_EQ(link.rfind("mailto:support@kelvara-games.example?subject=Kelvara%20Feedback%2FSuggestion&body=", 0), 0u)
      << link;
  EXPECT_EQ(link.find('+'), std::string::npos);
  EXPECT_EQ(link.find(' '), std::string::npos);
  // Decoded, the body carries "kcid: KA42", the id that was passed in.
  EXPECT_NE(link.find("kcid%3A%20KA42"), std::string::npos);
  EXPECT_NE(link.find("language%3A%20English"), std::string::npos);
}

TEST_F(MainmenuTest, SettingsPanelsAndDialogs) {
  Mainmenu* menu = MenuWithRecord();
  menu->OnSettingsClick();
  EXPECT_TRUE(menu->settingsPanel->activeSelf());
  menu->OnLanguageClick();
  EXPECT_TRUE(menu->languagePanel->activeSelf());
  EXPECT_FALSE(menu->settingsPanel->activeSelf());
  menu->OnCloseLanguage();
  EXPECT_FALSE(menu->languagePanel->activeSelf());

  menu->OnSettingsClick();
  menu->Privacy();
  EXPECT_FALSE(menu->settingsPanel->activeSelf());
  const platform::OpenDialogInfo* privacy = platform::NativeDialogPlatform::Top();
  ASSERT_TRUE(privacy);
  // Shown in the current language, not as their tags.
  EXPECT_EQ(privacy->title, "Privacy Policy");
  EXPECT_EQ(privacy->message, "Continue to view our privacy policy in your browser?");
  EXPECT_EQ(privacy->buttons, (std::vector<std::string>{"Privacy Policy", "Cancel"}));
  EXPECT_TRUE(privacy->cancelable);
  // Buttons are numbered from 0 in the order listed, so this presses "Privacy Policy", which opens
  // the page.
  ASSERT_TRUE(platform::NativeDialogPlatform::Press(privacy->id, 0));
  EXPECT_EQ(engine::Application::Facts().openedUrls.back(), "https://kelvara-games.example/privacy");

  menu->ContactUs();
  // An empty top also shows that the press above closed the privacy dialog.
  EXPECT_FALSE(platform::NativeDialogPlatform::Top()) << "waits for the attribution id";
  // The dialog comes up within two frames, once the id has arrived.
  Frames(2);
  const platform::OpenDialogInfo* contact = platform::NativeDialogPlatform::Top();
  ASSERT_TRUE(contact);
  EXPECT_EQ(contact->title, "We appreciate your feedback");
  EXPECT_EQ(contact->buttons, (std::vector<std::string>{"Write Email", "Cancel"}));
  ASSERT_TRUE(platform::NativeDialogPlatform::Press(contact->id, 0));
  EXPECT_EQ(engine::Application::Facts().openedUrls.back().rfind("mailto:", 0), 0u);

  menu->Leaderboard();
  EXPECT_EQ(platform::GameServices::LeaderboardViews(), 1);
  menu->exit();
  EXPECT_TRUE(engine::Application::Facts().quitRequested);
}

TEST_F(MainmenuTest, TapsOnTheScreenDriveTheMenuAndBackQuits) {
  Mainmenu* menu = MenuWithRecord();
  Tap("Canvas/TeamCard/Next");
  EXPECT_EQ(menu->currentIndex, 4);
  // From index 4 two steps back give 2, one below the stored team, so the taps cannot pass by
  // simply restoring the start.
  Tap("Canvas/TeamCard/Prev");
  Tap("Canvas/TeamCard/Prev");
  EXPECT_EQ(menu->currentIndex, 2);
  EXPECT_EQ(Saved().teamIconName, "Belgium");
  Tap("Canvas/Settings");
  EXPECT_TRUE(menu->settingsPanel->activeSelf());
  Tap("Canvas/SettingsPanel/Panel/Close");
  EXPECT_FALSE(menu->settingsPanel->activeSelf());
  Tap("Canvas/Player/EditName");
  EXPECT_TRUE(engine::FindObjectOfType<NameChangePopup>());

  // Checked before the key press, so that the quit below can come from nothing but the back key,
  // which arrives as Escape.
  EXPECT_FALSE(engine::Application::Facts().quitRequested);
  engine::Input::Push({engine::InputEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
  Frames(1);
  EXPECT_TRUE(engine::Application::Facts().quitRequested);
}

TEST_F(MainmenuTest, NameChangeListenerFollowsTheMenusLife) {
  Mainmenu* menu = MenuWithRecord();
  UserData::Instance()->setNickname("Keeper");
  EXPECT_EQ(menu->userNameText->text(), "Keeper");
  // Disabling the menu must end its listening: the second name changes the record but must not
  // reach the text.
  menu->setEnabled(false);
  UserData::Instance()->setNickname("Winger");
  EXPECT_EQ(menu->userNameText->text(), "Keeper");
}

// Readable on a 540 x 960 phone: the main screen's buttons sit inside the
// screen without overlapping, and their labels fit them.
TEST_F(MainmenuTest, MainScreenFitsThePortraitPhone) {
  MenuWithRecord();
  // Lays out the canvases now; the rectangles read below depend on it.
  engine::Canvas::ForceUpdateCanvases();
  std::vector<engine::Rect> taken;
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    SCOPED_TRACE(button->gameObject()->name());
    engine::Rect r = engine::RectTransform::Of(button->gameObject())->worldRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    // Half a unit of slack allows for rounding in the layout.
    EXPECT_LE(r.x + r.width, 540.5f);
    EXPECT_LE(r.y + r.height, 960.5f);
    EXPECT_GE(r.height, 44) << "large enough to touch";
    // Each button is compared with those already taken, so each pair is tested once. The
    // comparisons are strict, so buttons may share an edge.
    for (const engine::Rect& other : taken)
      EXPECT_FALSE(r.x < other.x + other.width && other.x < r.x + r.width && r.y < other.y + other.height &&
                   other.y < r.y + r.height);
    taken.push_back(r);
    engine::Text* label = button->GetComponentInChildren<engine::Text>();
    ASSERT_TRUE(label);
    // Keeps 8 units of the button's width free around the label.
    EXPECT_LE(label->preferredWidth(), r.width - 8) << label->text();
  }
  // Guards against a search that finds too few buttons, with which the loop would pass without
  // testing much.
  EXPECT_GE(taken.size(), 7u);
}

TEST_F(MainmenuTest, MainScreenBlocksDoNotOverlap) {
  Mainmenu* menu = MenuWithRecord();
  engine::Canvas::ForceUpdateCanvases();
  std::vector<std::pair<std::string, engine::Rect>> blocks;
  for (engine::Transform* child : menu->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    // Hidden children, the background and the toast take no part in the comparison.
    if (!go->activeSelf() || go->name() == "Background" || go->name() == "Toast") continue;
    blocks.emplace_back(go->name(), engine::RectTransform::Of(go)->worldRect());
  }
  // Starting j after i tests each pair once and never a block against itself.
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t j = i + 1; j < blocks.size(); ++j) {
      const engine::Rect &a = blocks[i].second, &b = blocks[j].second;
      EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
          << blocks[i].first << " overlaps " << blocks[j].first;
    }
}

}  // namespace
}  // namespace menu_test
