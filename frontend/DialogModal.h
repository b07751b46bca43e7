#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "platform/NativeDialogPlatform.h"

namespace frontend {

// The newest open native dialog shown as a modal in the window: while one
// is open it takes every touch, and its buttons close it as the system's
// would. Pickers get a minus, a plus and an OK button.
class DialogModal {
 public:
  struct Layout {
    int dialogId = 0;
    engine::Rect panel, title, message;
    std::string titleText, messageText;
    std::vector<engine::Rect> buttons;
    std::vector<std::string> labels;
  };

  // The top dialog laid out on a screen of that size, or nothing.
  std::optional<Layout> Current(int screenWidth, int screenHeight) const;
  // True when a dialog took the event, which then must not reach the engine.
  bool Handle(const engine::InputEvent& e, int screenWidth, int screenHeight);
  // The button under a press, to draw it pressed; -1 when none.
  int pressedButton() const { return pressed_; }

 private:
  void Activate(const platform::OpenDialogInfo& dialog, size_t button);
  engine::DateTime PickerValue(const platform::OpenDialogInfo& dialog) const;

  int pressed_ = -1;
  int pickerId_ = 0;
  engine::DateTime pickerValue_;
};

}  // namespace frontend
