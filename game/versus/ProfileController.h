#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "game/versus/PlayerProfile.h"

// The versus mode's profiles: the player's own (from the preferences, made
// as a guest on the first start) and a computer opponent drawn from the
// names and teams the player does not use. Its first frame writes the
// profile preferences on a first start, so only the practice scene holds one.
class ProfileController final : public engine::Behaviour {
 public:
  static engine::Ref<ProfileController> Instance;  // the last one created

  std::shared_ptr<PlayerProfile> userProfile, opponentProfile;  // none until set
  // Makes the profile form's object (with its `PlayerProfileForm` component).
  std::function<engine::GameObject*()> PlayerProfileForm;
  std::vector<std::string> names;      // opponent names still free
  std::vector<std::string> countries;  // team names still free

  void SetUserProfile();
  std::shared_ptr<PlayerProfile> LoadPlayerProfile() const;
  void GenerateOpponent();
  // The name and team are never drawn for an opponent.
  void Reserve(const std::string& nickname, const std::string& country);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
