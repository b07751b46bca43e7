/*
 * Follows the player's record through loading, first creation, changes and saving, with the save
 * file and the preferences behind it. A test usually prepares storage, calls Manager() with a
 * remote configuration status, creates the record holder and runs frames, because the holder loads
 * only after remote configuration has ended. The change events are static, so a test that
 * subscribes keeps its token and removes the handler again.
 */
#include <regex>

#include "MenuFixture.h"
#include "engine/PlayerPrefs.h"

namespace menu_test {
namespace {

using Doredazi::Utils::FileSerializer;

TEST_F(MenuTest, StoredRecordIsReadBackFieldForField) {
  // The file has to exist before the holder's first frame, or the holder would make a guest record
  // instead of reading this one.
  FileSerializer::Save(SampleRecord());
  Manager(Status::Success);
  UserData* record = RecordHolder();
  Frames(1);
  ASSERT_TRUE(record->isInitialized);
  EXPECT_EQ(*record->userDataInfo, SampleRecord());
  EXPECT_EQ(record->Nickname(), "Striker");
  EXPECT_EQ(record->TeamName(), "Brazil");
  EXPECT_EQ(record->TeamIconIndex(), 3);
  EXPECT_EQ(Saved(), SampleRecord()) << "written again unchanged";
  EXPECT_TRUE(log.Contains("Save file has been loaded; UserData initialized with tamIconName: Brazil"));
}

// Each pair gives a remote configuration status and whether the record should load while that
// status lasts.
class RemoteConfigEndTest : public MenuTest, public ::testing::WithParamInterface<std::pair<Status, bool>> {};

// A failed fetch ends remote configuration too: an offline start needs its record.
TEST_P(RemoteConfigEndTest, RecordLoadsOnceRemoteConfigurationHasEnded) {
  auto [status, loads] = GetParam();
  StandardModule::VxGameManager* manager = Manager(status);
  UserData* record = RecordHolder();
  // Three frames give a record that ought to wait enough time to load wrongly. No record was saved
  // beforehand, so the existence of the file also tells whether loading took place.
  Frames(3);
  EXPECT_EQ(record->isInitialized, loads);
  EXPECT_EQ(FileSerializer::FileExists(FileSerializer::GetSaveFilePath(true)), loads);
  // Ending the configuration releases a waiting record within one frame. In the cases that had
  // already loaded, the record simply stays initialized.
  manager->remoteConfigInitialized = Status::Success;
  Frames(1);
  EXPECT_TRUE(record->isInitialized);
}

INSTANTIATE_TEST_SUITE_P(Statuses, RemoteConfigEndTest,
                         ::testing::Values(std::pair{Status::NotInit, false}, std::pair{Status::Pending, false},
                                           std::pair{Status::Failed, true}, std::pair{Status::Success, true}));

TEST_F(MenuTest, WithoutAnApplicationManagerTheRecordWaits) {
  // With no manager there is no status to read, and the holder must keep waiting rather than treat
  // that as the end of configuration.
  UserData* record = RecordHolder();
  Frames(3);
  EXPECT_FALSE(record->isInitialized);
}

TEST_F(MenuTest, FirstStartMakesAGuestRecordSavedAtOnce) {
  // A team already chosen in the preferences goes into the new record, both its name and its
  // index.
  engine::PlayerPrefs::SetString("Team", "Spain");
  engine::PlayerPrefs::SetInt("TeamIndex", 34);
  std::vector<std::pair<std::string, std::vector<int>>> raised;
  // Subscribed before the holder exists, because the event is raised while the record is being
  // made.
  auto token = UserData::OnNameChange.Add([&](std::string n, std::vector<int> i) { raised.emplace_back(n, i); });
  Manager(Status::Success);
  UserData* record = RecordHolder();
  Frames(2);
  // The handler writes to a local vector by reference. It is removed before the assertions, since
  // a failed ASSERT leaves the test at once and would otherwise leave a static event pointing at a
  // dead variable.
  UserData::OnNameChange.Remove(token);

  ASSERT_TRUE(record->isInitialized);
  const UserDataInfo& info = *record->userDataInfo;
  ASSERT_TRUE(info.firebaseUniqueId);
  // The pattern is a random (version 4) UUID in lower case: the third group starts with 4 and the
  // fourth with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(*info.firebaseUniqueId,
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << *info.firebaseUniqueId;
  // A UUID in this form has 36 characters, so substr(31) takes the last five and the name is
  // "Guest_" plus five hex digits.
  EXPECT_EQ(record->Nickname(), "Guest_" + info.firebaseUniqueId->substr(31));
  EXPECT_EQ(record->TeamName(), "Spain");
  EXPECT_EQ(record->TeamIconIndex(), 34);
  EXPECT_EQ(info.lastScoreUpdatedOnFirebase, 0);
  EXPECT_EQ(info.lastSeasonTime, 0);
  EXPECT_EQ(Saved(), info);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].first, record->Nickname());
  EXPECT_EQ(raised[0].second, std::vector<int>{34});
  EXPECT_TRUE(log.Contains("Did not load user data! Making blank one.."));
}

TEST_F(MenuTest, NicknameSetBeforeTheRecordLoadsIsNotSaved) {
  Manager(Status::Pending);
  UserData* record = RecordHolder();
  Frames(1);
  // While the status is pending the setter changes the name in memory only. A save now would put a
  // record on disk before the stored one had been read.
  record->setNickname("Early");
  EXPECT_FALSE(FileSerializer::FileExists(FileSerializer::GetSaveFilePath(true)));
  EXPECT_EQ(record->Nickname(), "Early");
}

// The team name becomes a resource path and a database key, so only a team
// of the table is taken from storage.
TEST_F(MenuTest, UnknownStoredTeamFallsBackAsForANewPlayer) {
  struct Case {
    const char* stored;
    const char* prefTeam;
    int prefIndex;
    const char* team;
    int index;
  };
  // An unknown stored team gives way to the team in the preferences, and "brazil" shows that case
  // matters. An unknown preferred team is dropped as well: "Narnia" leaves an empty name but keeps
  // index 5, while index 99 becomes 0. A known stored team such as "Brazil" wins over the
  // preferences.
  const Case cases[] = {
      {"Atlantis", "Spain", 34, "Spain", 34},
      {"../../etc/passwd", "", 0, "", 0},
      {"brazil", "Narnia", 5, "", 5},
      {"Brazil", "Spain", 34, "Brazil", 3},
      {"Atlantis", "", 99, "", 0},
  };
  UserData* record = RecordHolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::PlayerPrefs::SetString("Team", c.prefTeam);
    engine::PlayerPrefs::SetInt("TeamIndex", c.prefIndex);
    UserDataInfo stored = SampleRecord();
    stored.teamIconName = c.stored;
    FileSerializer::Save(stored);
    // Called directly, so no manager is needed and one holder can load a new file in each pass.
    record->Initialize();
    EXPECT_EQ(record->TeamName(), c.team);
    EXPECT_EQ(record->TeamIconIndex(), c.index);
    EXPECT_EQ(record->Nickname(), "Striker") << "the rest of the record is kept";
    // The corrected team must reach the file too. An unset name counts as empty here, to match the
    // cases that expect no team.
    EXPECT_EQ(Saved().teamIconName.value_or(""), c.team);
  }
}

TEST_F(MenuTest, NewTeamIsStoredSavedAndAnnounced) {
  Manager(Status::Success);
  UserData* record = RecordHolder();
  Frames(1);
  std::vector<std::pair<std::string, int>> raised;
  auto token = UserData::OnTeamChange.Add([&](std::string n, int i) { raised.emplace_back(n, i); });

  // An index of -1 and an empty name are both refused, and neither raises the event.
  record->SetNewTeam("Ghana", -1);
  record->SetNewTeam("", 4);
  EXPECT_TRUE(raised.empty());
  record->SetNewTeam("Japan", 18);
  EXPECT_EQ(Saved().teamIconName, "Japan");
  EXPECT_EQ(engine::PlayerPrefs::GetString("Team"), "Japan");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TeamIndex"), 18);
  // Without an index the team is looked up by name: "Wales" gives 43, and a name not found gives
  // 0. The setter still stores and announces the unknown name as it was given.
  record->SetNewTeam("Atlantis");
  EXPECT_EQ(Saved().teamIconName, "Atlantis");
  EXPECT_EQ(Saved().teamIconIndex, 0);
  record->SetNewTeam("Wales");
  EXPECT_EQ(Saved().teamIconIndex, 43);
  UserData::OnTeamChange.Remove(token);
  EXPECT_EQ(raised, (std::vector<std::pair<std::string, int>>{{"Japan", 18}, {"Atlantis", 0}, {"Wales", 43}}));
  EXPECT_TRUE(log.Contains("Set team to Wales"));
}

TEST_F(MenuTest, SecondRecordHolderDestroysItsOwnObject) {
  UserData* first = RecordHolder();
  // The Ref turns empty when its object is destroyed, which a raw pointer could not show. The
  // first holder must remain the instance.
  engine::Ref<engine::GameObject> second(RecordHolder()->gameObject());
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(UserData::Instance(), first);
  EXPECT_TRUE(log.Contains("Instance already exists, destroying object!"));
}

}  // namespace
}  // namespace menu_test
