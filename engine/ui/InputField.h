#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

// A one-line text entry. A click focuses it; typed text (from the front end)
// goes to the focused field; Backspace deletes, Return or a press elsewhere
// ends the edit. The placeholder shows while the text is empty.
class InputField : public Selectable, public PointerClickHandler {
 public:
  std::string text() const { return text_; }
  void setText(const std::string& t);  // cut to the character limit; tells the listeners on a change
  void SetTextWithoutNotify(const std::string& t);
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int limit);  // 0: none
  bool isFocused() const;

  Ref<TextGraphic> textComponent;
  Ref<Graphic> placeholder;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  void ActivateInputField();
  void DeactivateInputField();
  // Adds text at the end of the focused field; false when none is focused.
  static bool TypeText(const std::string& utf8);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Set(const std::string& t, bool notify);
  void Show();
  std::string text_;
  int characterLimit_ = 0;
};

}  // namespace engine
