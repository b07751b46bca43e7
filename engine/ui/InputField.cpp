/*
 * Keeps the text of a one-line field and the single focus shared by the fields. Text changes go
 * through Set, which cleans the string, refreshes the display and then tells listeners. Focus
 * moves through ActivateInputField and DeactivateInputField, which also keep the event system's
 * selection in step; Update handles the keys and notices when the selection has moved away.
 */
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
Ref<InputField>& Focused() {
  static Ref<InputField> focused;
  return focused;
}
}  // namespace

void InputField::Set(const std::string& t, bool notify) {
  std::u32string chars = DecodeUtf8(t);
  for (char32_t& c : chars)
    if (c == U'\n' || c == U'\r') c = U' ';  // one line
  // The limit counts code points, not bytes, so the cut cannot split an encoded code point:
  // "héllo" with limit 2 becomes "hé", three bytes.
  if (characterLimit_ > 0 && chars.size() > static_cast<size_t>(characterLimit_))
    chars.resize(static_cast<size_t>(characterLimit_));
  std::string clean = EncodeUtf8(chars);
  bool changed = clean != text_;
  text_ = std::move(clean);
  Show();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::setText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::setCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Runs the present text through Set again so a tighter limit cuts it at once.
  Set(text_, true);
}

bool InputField::isFocused() const { return Focused().get() == this; }

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable() || isFocused()) return;
  if (InputField* other = Focused()) other->DeactivateInputField();
  Focused() = this;
  EventSystem::SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Focus is dropped before listeners run, so a call back into this method returns early. The
  // selection is cleared only if it is still this field's; one taken by another object stays.
  Focused().reset();
  if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  onEndEdit.Invoke(text_);
}

bool InputField::TypeText(const std::string& utf8) {
  InputField* f = Focused();
  if (!f) return false;
  f->setText(f->text_ + utf8);
  return true;
}

void InputField::OnPointerClick(PointerEventData& /*e*/) { ActivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!isFocused()) return;
  // A press elsewhere took the selection away.
  if (EventSystem::currentSelectedGameObject() != gameObject()) {
    DeactivateInputField();
    return;
  }
  if (Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    std::u32string chars = DecodeUtf8(text_);
    chars.pop_back();
    setText(EncodeUtf8(chars));
  }
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::Show() {
  if (textComponent) textComponent->setText(text_);
  if (placeholder) placeholder->setEnabled(text_.empty());
}

}  // namespace engine
