/*
 * Handles the popup in which the player types a new nickname. Save checks the network, then for an
 * empty field, then the word filter, and only a name that passes reaches the record. A refused or
 * accepted name ends in a cleared field, a new placeholder and a toast.
 */
#include "game/menu/NameChangePopup.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/UserData.h"
#include "game/support/Toast.h"
#include "platform/ProfanityFilter.h"

namespace {

constexpr float kToastSeconds = 3;

}  // namespace

void NameChangePopup::Start() {
  if (newNameInputField) newNameInputField->setText("");
  if (currentNameTextBox && UserData::Instance()) currentNameTextBox->setText(UserData::Instance()->Nickname());
}

// Does nothing when the placeholder graphic is not a text.
void NameChangePopup::SetPlaceholder(const std::string& text) {
  if (!newNameInputField) return;
  if (auto* placeholder = dynamic_cast<engine::TextGraphic*>(newNameInputField->placeholder.get()))
    placeholder->setText(text);
}

bool NameChangePopup::NameRejected(const std::string& name) {
  try {
    return ProfanityFilter::Shipped().ContainsProfanity(name);
  } catch (const std::exception& e) {
    // Without its word list no name can be checked, so none is taken.
    engine::Debug::LogError(std::string("Profanity filter unavailable: ") + e.what());
    return true;
  }
}

void NameChangePopup::Save() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    // Made beside the popup and not inside it, so closing the popup does not take the notice
    // along.
    if (noInternetTemplate) noInternetTemplate->Instantiate(transform()->parent());
    return;
  }
  if (!newNameInputField) return;
  const std::string name = newNameInputField->text();
  // Only a field with no characters at all stops here; a blank counts as a name.
  if (name.empty()) {
    SetPlaceholder("Enter new name");
    return;
  }
  std::string message, placeholder;
  if (NameRejected(name)) {
    message = "Please Pick Another Username!";
    placeholder = "Chose different name";
  } else {
    if (title) title->setText("Name changed");
    if (currentNameTextBox) currentNameTextBox->setText(name);
    if (UserData* record = UserData::Instance()) record->setNickname(name);
    message = "Successfully updated username!";
    placeholder = "Name changed";
  }
  // Cleared for both outcomes, since the placeholder carries the result and shows only in an empty
  // field.
  newNameInputField->setText("");
  SetPlaceholder(placeholder);
  if (Toast::instance) Toast::instance->ShowMessage(message, kToastSeconds);
}

void NameChangePopup::Close() { engine::Object::Destroy(gameObject()); }
