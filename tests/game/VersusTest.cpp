/*
 * Covers the versus mode from the list of opponent names to the trophies given at the end of a
 * match. The controller loads or creates the player's profile from the preferences and takes that
 * player's name and country out of the lists that opponents are drawn from. The form and the two
 * displays then read the controller's profiles, so the tests start it first and generate an
 * opponent before building the displays. Changes to the player's profile reach the preferences,
 * while an opponent's stay in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MatchWorld.h"
#include "engine/Random.h"
#include "game/TeamFlags.h"
#include "game/versus/OpponentNames.h"
#include "game/versus/PlayerHUD.h"
#include "game/versus/PlayerProfileForm.h"
#include "game/versus/ProfileController.h"

using engine::PlayerPrefs;

namespace {

class VersusTest : public MatchTest {
 protected:
  // The two frames let the controller finish its start, so callers find the profile and both lists
  // ready.
  ProfileController* StartController() {
    auto* c = engine::GameObject::Create("ProfileController")->AddComponent<ProfileController>();
    Frames(2);
    return c;
  }
  static bool Has(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  }
};

TEST_F(VersusTest, TheOpponentListHas542DistinctNamesInItsGroups) {
  const auto& names = OpponentNames();
  ASSERT_EQ(names.size(), 542u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 542u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"Adam", "Adrian", "Alan", "Alexander", "Andrew"}));
  EXPECT_EQ(names[77], "William");
  // The list as a whole is not in order, only each group is: the first 78 names, then runs of 30.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.begin() + 78));
  for (size_t start = 78; start < names.size(); start += 30) {
    // The last group starts at 78 + 15 * 30 = 528 and would end at 558, past the 542 names, so its
    // end is cut to the size of the list.
    const auto end = names.begin() + static_cast<std::ptrdiff_t>(std::min(start + 30, names.size()));
    EXPECT_TRUE(std::is_sorted(names.begin() + static_cast<std::ptrdiff_t>(start), end)) << start;
  }
  EXPECT_EQ((names.size() - 78) % 30, 14u) << "15 groups of 30 and one of 14";
}

// A first start makes a guest profile with the current team; without a
// player record (no team) it is made all the same.
TEST_F(VersusTest, AFirstStartMakesAGuestProfile) {
  for (const char* team : {"Brazil", ""}) {
    SCOPED_TRACE(team);
    // Clears the profile stored by the pass before, which would otherwise make the second pass a
    // later start.
    PlayerPrefs::DeleteAll();
    MatchServices::Get().TeamName = team;
    ProfileController* c = StartController();
    ASSERT_TRUE(c->userProfile);
    EXPECT_EQ(PlayerPrefs::GetInt("userProfileSet"), 1);
    const std::string name = PlayerPrefs::GetString("nickname");
    ASSERT_EQ(name.rfind("Guest", 0), 0u);
    // After the five letters of "Guest" comes a number from 100 to 999, so the whole name has
    // eight characters.
    const int n = std::stoi(name.substr(5));
    EXPECT_GE(n, 100);
    EXPECT_LE(n, 999);
    EXPECT_EQ(name.size(), 8u);
    EXPECT_EQ(PlayerPrefs::GetInt("trophies"), 1000);
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("winCount", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("countryIcon"), team);
    EXPECT_EQ(c->userProfile->Nickname(), name);
    EXPECT_EQ(c->names.size(), 542u) << "a guest name is not in the list";
    // The player's own country is taken out of the list. With an empty team there is nothing to
    // take out, so the list keeps its full size.
    EXPECT_EQ(c->countries.size(), TeamFlags::countries().size() - (*team ? 1 : 0));
    EXPECT_EQ(engine::GameObject::Find("PlayerProfileForm"), nullptr) << "the form is gone";
    // The controller goes before the next pass creates another, and the frame gives its
    // destruction time to take effect.
    engine::Object::Destroy(c->gameObject());
    Frames(1);
  }
}

// A later start reads the profile back with its country from "Team": a team
// changed in the menu changes the versus country. The player's own name and
// country are never drawn for an opponent.
TEST_F(VersusTest, ALaterStartLoadsTheProfileAndReservesItsNameAndTeam) {
  // This flag makes the controller load a profile instead of creating one. The stored country is
  // Brazil on purpose: "Team" says Japan, so Japan must be reserved and Brazil must stay available
  // for opponents.
  PlayerPrefs::SetInt("userProfileSet", 1);
  PlayerPrefs::SetString("nickname", "Victor");
  PlayerPrefs::SetString("countryIcon", "Brazil");
  PlayerPrefs::SetString("Team", "Japan");
  PlayerPrefs::SetInt("trophies", 1000);
  PlayerPrefs::SetInt("winCount", 4);
  ProfileController* c = StartController();
  ASSERT_TRUE(c->userProfile);
  EXPECT_EQ(c->userProfile->countryIcon, "Japan");
  EXPECT_EQ(c->userProfile->WinCount(), 4);
  EXPECT_TRUE(c->userProfile->isPlayer);
  EXPECT_FALSE(Has(c->names, "Victor"));
  EXPECT_FALSE(Has(c->countries, "Japan"));
  EXPECT_TRUE(Has(c->countries, "Brazil"));
  // A fixed seed makes the 2000 draws the same on every run.
  engine::Random::InitState(11);
  for (int i = 0; i < 2000; ++i) {
    c->GenerateOpponent();
    const PlayerProfile& o = *c->opponentProfile;
    ASSERT_FALSE(o.isPlayer);
    // An opponent stays within 15 trophies of the player's 1000.
    ASSERT_GE(o.Trophies(), 985);
    ASSERT_LE(o.Trophies(), 1015);
    ASSERT_NE(o.Nickname(), "Victor");
    ASSERT_NE(o.countryIcon, "Japan");
    ASSERT_EQ(o.WinCount(), 0);
  }
  // One name of the 542 is reserved. With 2000 draws, far more than there are names, removing
  // drawn entries would have emptied the list.
  EXPECT_EQ(c->names.size(), 541u) << "drawn entries stay in the lists";
}

TEST_F(VersusTest, SettersStoreThePlayersProfileOnly) {
  // The fourth argument marks the player. Both profiles are then changed, but the stored trophies
  // must stay at the player's 1021.
  PlayerProfile player("Ann", "Brazil", 1000, true, 0), opponent("Bob", "Japan", 990, false, 0);
  player.setTrophies(1021);
  EXPECT_EQ(PlayerPrefs::GetInt("trophies"), 1021);
  EXPECT_TRUE(log.Contains("trophy count: 1021"));
  opponent.setTrophies(980);
  EXPECT_EQ(opponent.Trophies(), 980);
  EXPECT_EQ(PlayerPrefs::GetInt("trophies"), 1021);
  player.setNickname("Annie");
  player.setWinCount(3);
  EXPECT_EQ(PlayerPrefs::GetString("nickname"), "Annie");
  EXPECT_EQ(PlayerPrefs::GetInt("winCount"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("countryIcon")) << "only a save writes it";
}

TEST_F(VersusTest, TheFormShowsTheNameAndKeepsWhatIsTyped) {
  ProfileController* c = StartController();
  auto* form = engine::GameObject::Create("Form")->AddComponent<PlayerProfileForm>();
  // Both widgets are attached before the frame runs, because the form fills in the name during it.
  form->usernameText = engine::RectTransform::Create("Name", nullptr)->gameObject()->AddComponent<engine::Text>();
  form->setUsernameText = engine::RectTransform::Create("Field", nullptr)->gameObject()->AddComponent<engine::InputField>();
  Frames(1);
  EXPECT_EQ(form->usernameText->text(), "Name: " + c->userProfile->Nickname());
  // Without a profile the placeholder has to draw a name from the list. The prefix "Name: " is six
  // characters long, so substr(6) leaves just the name.
  c->userProfile.reset();
  const std::string placeholder = form->GenerateRandomPlaceholder();
  ASSERT_EQ(placeholder.rfind("Name: ", 0), 0u);
  EXPECT_TRUE(Has(c->names, placeholder.substr(6)));
  // Reads the profile back from the preferences, so the form has one to rename when it continues.
  c->userProfile = c->LoadPlayerProfile();
  form->setUsernameText->setText("Striker9");
  form->ContinueProfileCreation();
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetString("nickname"), "Striker9");
  EXPECT_EQ(engine::GameObject::Find("Form"), nullptr) << "the form closes";
}

// The displays of both sides, and the end of a match: trophies and wins.
TEST_F(VersusTest, TheDisplayMarksRoundsAndTheMatchEndAwardsTrophies) {
  Enter();
  ProfileController* c = StartController();
  // The opponent has to exist before the displays are built, since one of them shows the
  // opponent's name, trophies and flag.
  c->GenerateOpponent();
  // Builds one display with its widgets. The root stays inactive while the fields are wired, so
  // the display first runs with all of them set. The marks start half filled, a value that is
  // neither empty nor full, so a fill of 0 afterwards shows that the display cleared them.
  auto side = [](bool player) {
    auto* root = engine::RectTransform::Create(player ? "PlayerSide" : "OpponentSide", nullptr);
    root->gameObject()->SetActive(false);
    auto* hud = root->gameObject()->AddComponent<PlayerHUD>();
    hud->isPlayer = player;
    hud->playerName = engine::RectTransform::Create("Name", root)->gameObject()->AddComponent<engine::Text>();
    hud->playerTrophyCount = engine::RectTransform::Create("Trophies", root)->gameObject()->AddComponent<engine::Text>();
    hud->playerFlag = engine::RectTransform::Create("Flag", root)->gameObject()->AddComponent<engine::Image>();
    engine::Ref<engine::GameObject>* marks[] = {&hud->playerShot1, &hud->playerShot2, &hud->playerShot3,
                                                &hud->playerShot4, &hud->playerShot5};
    for (auto* m : marks) {
      auto* image = engine::RectTransform::Create("Mark", root)->gameObject()->AddComponent<engine::Image>();
      image->setFillAmount(0.5f);
      *m = image->gameObject();
    }
    root->gameObject()->SetActive(true);
    return hud;
  };
  PlayerHUD* mine = side(true);
  PlayerHUD* theirs = side(false);
  EXPECT_EQ(mine->playerName->text(), c->userProfile->Nickname());
  EXPECT_EQ(mine->playerTrophyCount->text(), "1000");
  EXPECT_EQ(theirs->playerName->text(), c->opponentProfile->Nickname());
  EXPECT_EQ(theirs->playerTrophyCount->text(), std::to_string(c->opponentProfile->Trophies()));
  EXPECT_TRUE(theirs->playerFlag->sprite()) << c->opponentProfile->countryIcon;
  for (auto& mark : mine->playerShots) EXPECT_EQ(mark->GetComponent<engine::Image>()->fillAmount(), 0);

  ui().playerHUD = mine;
  // The round number indexes the marks from zero, so round 2 fills the third mark. A goal turns it
  // green and a miss turns it red.
  game().roundNumber = 2;
  game().turnState = TurnState::Player;
  game().UpdateScoreMultiplayer(true);
  auto* marked = mine->playerShots[2]->GetComponent<engine::Image>();
  EXPECT_EQ(marked->fillAmount(), 1);
  EXPECT_EQ(marked->color(), (engine::Color{0, 1, 0, 1}));
  game().roundNumber = 3;
  game().UpdateScoreMultiplayer(false);
  EXPECT_EQ(mine->playerShots[3]->GetComponent<engine::Image>()->color(), (engine::Color{1, 0, 0, 1}));

  // The player's trophies are given as the final total, the opponent's as a change from 1000.
  struct Case {
    int player, opponent;
    int userTrophies, opponentTrophies, wins;
  };
  // A win gives the player 21 and costs the opponent 10, a draw gives both 10, and a loss is the
  // win with the sides swapped. Only the win raises the win count.
  for (const Case& k : {Case{3, 1, 1021, -10, 1}, Case{2, 2, 1010, 10, 0}, Case{0, 2, 990, 21, 0}}) {
    SCOPED_TRACE(std::to_string(k.player) + ":" + std::to_string(k.opponent));
    // New profiles in each pass keep the awards from adding up from one case to the next.
    c->userProfile = std::make_shared<PlayerProfile>("Me", "Brazil", 1000, true, 0);
    c->opponentProfile = std::make_shared<PlayerProfile>("Them", "Japan", 1000, false, 0);
    game().playerScore = k.player;
    game().opponentScore = k.opponent;
    game().EndMultiplayerGame();
    EXPECT_EQ(c->userProfile->Trophies(), k.userTrophies);
    EXPECT_EQ(c->opponentProfile->Trophies(), 1000 + k.opponentTrophies);
    EXPECT_EQ(c->userProfile->WinCount(), k.wins);
    // The opponent's total changes in the same call, so this also shows that it did not overwrite
    // the player's stored value.
    EXPECT_EQ(PlayerPrefs::GetInt("trophies"), k.userTrophies);
  }
}

}  // namespace
