/*
 * Owns the player's record for the session. Update waits for the remote configuration to finish,
 * then Initialize loads the saved record or makes a blank one. The setters change the record, save
 * it and raise their event. Saving does nothing until isInitialized is set. The team is also
 * written to PlayerPrefs, where BlankRecord looks for it when no save file could be loaded.
 */
#include "game/UserData.h"

#include <random>

#include "core/VxGameManager.h"
#include "data/FileSerializer.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "game/TeamFlags.h"

namespace {

const char* const kTeamKey = "Team";
const char* const kTeamIndexKey = "TeamIndex";

}  // namespace

void UserData::Awake() {
  if (instance_ && instance_.get() != this) {
    engine::Debug::LogError("Instance already exists, destroying object!");
    engine::Object::Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void UserData::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

bool UserData::RemoteConfigEnded() {
  using Status = StandardModule::VxGameManager::RemoteConfigStatus;
  auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>();
  // Without a manager the wait goes on, and Update asks again in the next frame.
  if (!manager) return false;
  // A failed fetch ends it too: an offline start still gets its record.
  return manager->remoteConfigInitialized == Status::Success || manager->remoteConfigInitialized == Status::Failed;
}

void UserData::Update() {
  // The flag makes the load happen once, and the instance test keeps a duplicate awaiting
  // destruction from loading a second record.
  if (!isInitialized && instance_.get() == this && RemoteConfigEnded()) Initialize();
}

std::string UserData::Nickname() const {
  return userDataInfo && userDataInfo->nickname ? *userDataInfo->nickname : std::string();
}

void UserData::setNickname(const std::string& value) {
  if (!userDataInfo) userDataInfo.emplace();
  userDataInfo->nickname = value;
  SaveUserData(false);
  // Listeners get the team index as a list of one entry.
  std::vector<int> teamIndex{userDataInfo->teamIconIndex};
  if (!OnNameChange.Empty()) OnNameChange.Invoke(value, teamIndex);
}

std::string UserData::TeamName() const {
  return userDataInfo && userDataInfo->teamIconName ? *userDataInfo->teamIconName : std::string();
}

int UserData::TeamIconIndex() const { return userDataInfo ? userDataInfo->teamIconIndex : 0; }

void UserData::SetNewTeam(const std::string& teamName) { SetNewTeam(teamName, TeamFlags::GetTeamIndex(teamName)); }

void UserData::SetNewTeam(const std::string& teamName, int index) {
  // A refused call changes nothing: no record, preference or event.
  if (index < 0 || teamName.empty() || !userDataInfo) return;
  userDataInfo->teamIconName = teamName;
  userDataInfo->teamIconIndex = index;
  engine::PlayerPrefs::SetString(kTeamKey, teamName);
  engine::PlayerPrefs::SetInt(kTeamIndexKey, index);
  SaveUserData(false);
  if (!OnTeamChange.Empty()) OnTeamChange.Invoke(teamName, index);
  engine::Debug::Log("Set team to " + teamName);
}

void UserData::SaveUserData(bool /*uploadToFirebase*/) {
  if (!isInitialized || !userDataInfo) return;
  Doredazi::Utils::FileSerializer::Save(*userDataInfo);
  engine::Debug::Log("Saving profile: UserDataInfo");
}

// An empty team name is accepted as no choice yet. For an unknown one, name and index are replaced
// together so they stay a pair; the identifier and nickname of the temporary blank record are
// thrown away.
void UserData::KeepOnlyKnownTeam(UserDataInfo& record) {
  const std::string stored = record.teamIconName.value_or("");
  if (stored.empty() || TeamFlags::GetWcCountry(stored)) return;
  engine::Debug::LogWarning("Stored team \"" + stored + "\" is not a known team; using the team of a new player");
  UserDataInfo blank = BlankRecord();
  record.teamIconName = blank.teamIconName;
  record.teamIconIndex = blank.teamIconIndex;
}

UserDataInfo UserData::BlankRecord() {
  UserDataInfo record;
  record.firebaseUniqueId = NewGuid();
  // Takes the last five characters of the identifier: one ending in "abcdef" gives "Guest_bcdef".
  // NewGuid returns 36 characters, so the subtraction cannot go below zero.
  record.nickname = "Guest_" + record.firebaseUniqueId->substr(record.firebaseUniqueId->size() - 5);
  std::string team = engine::PlayerPrefs::GetString(kTeamKey, "");
  int index = engine::PlayerPrefs::GetInt(kTeamIndexKey, 0);
  if (!team.empty() && !TeamFlags::GetWcCountry(team)) team.clear();
  // The index picks an entry of the table wherever it is read.
  if (index < 0 || index >= static_cast<int>(TeamFlags::countries().size())) index = 0;
  record.teamIconName = team;
  record.teamIconIndex = index;
  record.lastScoreUpdatedOnFirebase = 0;
  record.lastSeasonTime = 0;
  return record;
}

void UserData::Initialize() {
  std::optional<UserDataInfo> loaded = Doredazi::Utils::FileSerializer::Load();
  if (loaded) {
    engine::Debug::Log("Save file has been loaded; UserData initialized with tamIconName: " +
                       loaded->teamIconName.value_or(""));
    KeepOnlyKnownTeam(*loaded);
  } else {
    engine::Debug::Log("Did not load user data! Making blank one..");
    loaded = BlankRecord();
  }
  userDataInfo = std::move(loaded);
  // Sets the name to its own value so that listeners of OnNameChange hear of it. isInitialized is
  // still false, so the save inside the setter is skipped.
  setNickname(userDataInfo->nickname.value_or(""));
  // Must come before the save below, which would otherwise return without writing.
  isInitialized = true;
  engine::Debug::Log("Save file has been loaded; UserData initialized");
  SaveUserData(false);
}

// Makes 32 random hex digits with hyphens before digits 8, 12, 16 and 20, counted from 0, which
// gives groups of 8, 4, 4, 4 and 12. The generator is seeded once and shared by later calls.
std::string UserData::NewGuid() {
  static std::random_device device;
  static std::mt19937_64 generator(device());
  std::uniform_int_distribution<int> nibble(0, 15);
  static const char* hex = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) {
    int v = nibble(generator);
    if (i == 12) v = 4;                 // version 4: random
    // Keeps the low two bits, so the digit is 8, 9, a or b: a draw of 14 leaves 2 and gives a.
    if (i == 16) v = 8 + (v & 3);       // the variant bits
    if (i == 8 || i == 12 || i == 16 || i == 20) id.push_back('-');
    id.push_back(hex[v]);
  }
  return id;
}
