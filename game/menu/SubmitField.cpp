#include "game/menu/SubmitField.h"

#include "engine/GameObject.h"

namespace {

// Characters, not bytes: UTF-8 continuation bytes are not counted.
size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

void SubmitField::Update() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  button->setInteractable(text && CharacterCount(text->text()) > 1);
}
