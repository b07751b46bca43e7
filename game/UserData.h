#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/UserDataInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"

// The one player record of the running game: loaded (or made) once remote
// configuration has ended, saved after every change, and announced to
// listeners of name and team changes.
class UserData : public engine::Behaviour {
 public:
  using OnNameChangedDelegate = engine::Event<std::string, std::vector<int>>;
  using OnTeamChangedDelegate = engine::Event<std::string, int>;
  using OnScoreChangedDelegate = engine::Event<int, int>;

  static inline OnNameChangedDelegate OnNameChange;
  static inline OnTeamChangedDelegate OnTeamChange;
  static inline OnScoreChangedDelegate OnScoreChange;  // nothing raises it

  // The live record holder, or none (never creates one).
  static UserData* Instance() { return instance_.get(); }

  bool isInitialized = false;
  std::optional<UserDataInfo> userDataInfo;

  std::string Nickname() const;
  void setNickname(const std::string& value);
  std::string TeamName() const;
  int TeamIconIndex() const;

  // With the index of the named team in the table (0 when unknown).
  void SetNewTeam(const std::string& teamName);
  void SetNewTeam(const std::string& teamName, int index);
  void SaveUserData(bool uploadToFirebase);
  void Initialize();

  // A new random id: 36 lower-case characters, hyphenated.
  static std::string NewGuid();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static UserDataInfo BlankRecord();
  // A stored team the table does not know gives way to the team of a new
  // player: its name becomes a resource path and a database key.
  static void KeepOnlyKnownTeam(UserDataInfo& record);
  static bool RemoteConfigEnded();

  static inline engine::Ref<UserData> instance_;
};
