#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// The form that makes the player's versus profile: a name to type, a random
// suggestion, or a guest name when skipped.
class PlayerProfileForm final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> usernameText;         // "Name: " + a name
  engine::Ref<engine::InputField> setUsernameText;  // what the player typed

  std::string GenerateRandomPlaceholder() const;
  void ContinueProfileCreation();
  void CreateNewPlayerProfile(const std::string& username);
  void SkipProfileCreation();

  void Start() override;
};
