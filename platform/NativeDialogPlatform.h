#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace platform {

enum class DialogKind { Info, Confirm, ThreeButtons, DatePicker, TimePicker };

// One open native dialog. Buttons are listed in the order the plugin got
// them (ok; yes, no; accept, neutral, decline).
struct OpenDialogInfo {
  int id = 0;
  DialogKind kind = DialogKind::Info;
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  bool cancelable = false;
  engine::DateTime preset;  // pickers
};

// Stand-in for the operating system's alert dialogs and pickers. Headless it
// only records them; a front end lists the open ones, draws them as modals
// and reports presses, as a test does.
class NativeDialogPlatform {
 public:
  using Action = std::function<void()>;
  using DateAction = std::function<void(engine::DateTime)>;

  static int ShowInfo(const std::string& title, const std::string& message, const std::string& ok, Action onOk);
  static int ShowConfirm(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& no, Action onYes, Action onNo, bool cancelable);
  static int ShowThreeButtons(const std::string& title, const std::string& message, const std::string& accept,
                              const std::string& neutral, const std::string& decline, Action onAccept,
                              Action onNeutral, Action onDecline);
  static int ShowDatePicker(int year, int month, int day, DateAction onChange, DateAction onClose);
  static int ShowTimePicker(DateAction onChange, DateAction onClose);

  static std::vector<OpenDialogInfo> OpenDialogs();
  // The newest open dialog, or nothing.
  static const OpenDialogInfo* Top();
  // Closes the dialog and runs the button's action; false when there is no
  // such dialog or button.
  static bool Press(int id, size_t button);
  // Dismisses a cancelable dialog without a button; false otherwise.
  static bool Cancel(int id);
  // Pickers: a new value (onChange), then closing with a value (onClose).
  static bool Change(int id, engine::DateTime value);
  static bool Close(int id, engine::DateTime value);
  static void Reset();
};

}  // namespace platform
