/*
 * Shows an existing or suggested name, then either renames the current profile or creates a new
 * one; both ways end by destroying the form's object. Creation writes the preferences first, then
 * hands the profile to ProfileController, if there is one, and reserves its name and team.
 */
#include "game/versus/PlayerProfileForm.h"

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "game/MatchServices.h"
#include "game/versus/ProfileController.h"

void PlayerProfileForm::Start() {
  ProfileController* controller = ProfileController::Instance.get();
  const std::string name = controller && controller->userProfile ? "Name: " + controller->userProfile->Nickname()
                                                                 : GenerateRandomPlaceholder();
  if (usernameText) usernameText->setText(name);
}

std::string PlayerProfileForm::GenerateRandomPlaceholder() const {
  ProfileController* controller = ProfileController::Instance.get();
  if (!controller || controller->names.empty()) return "Name: ";
  const auto& names = controller->names;
  // The index relies on Range leaving out its upper bound for integers; the empty list was ruled
  // out above.
  return "Name: " + names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

void PlayerProfileForm::ContinueProfileCreation() {
  ProfileController* controller = ProfileController::Instance.get();
  // Without a profile or an input field nothing is stored and the form just closes.
  if (controller && controller->userProfile && setUsernameText)
    controller->userProfile->setNickname(setUsernameText->text());
  Destroy(gameObject());
}

// Without a player record the team is empty: the profile is still made.
void PlayerProfileForm::CreateNewPlayerProfile(const std::string& username) {
  const std::string country = MatchServices::Get().PlayerTeamName();
  auto profile = std::make_shared<PlayerProfile>(username, country, 1000, true, 0);
  // This flag makes SetUserProfile load the stored profile on later starts instead of creating
  // another guest.
  engine::PlayerPrefs::SetInt("userProfileSet", 1);
  profile->SavePlayerProfile();
  if (ProfileController* controller = ProfileController::Instance.get()) {
    controller->userProfile = profile;
    controller->Reserve(username, country);
  }
  Destroy(gameObject());
}

void PlayerProfileForm::SkipProfileCreation() {
  CreateNewPlayerProfile("Guest" + std::to_string(engine::Random::Range(100, 1000)));
}
