#pragma once
#include <memory>

#include "engine/resources/GameObjectTemplate.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"

// The nickname popup: a new name goes through the network test and the
// profanity filter before it replaces the player's nickname.
class NameChangePopup : public engine::Behaviour {
 public:
  engine::Ref<engine::RichText> title;
  engine::Ref<engine::RichText> currentNameTextBox;
  engine::Ref<engine::InputField> newNameInputField;
  std::shared_ptr<engine::GameObjectTemplate> noInternetTemplate;

  void Start() override;
  void Save();
  void Close();

 private:
  void SetPlaceholder(const std::string& text);
  static bool NameRejected(const std::string& name);
};
