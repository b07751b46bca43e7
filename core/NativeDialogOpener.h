#pragma once
#include <functional>
#include <string>

namespace StandardModule {

// Opens the start-up's one-button dialogs through the native-dialog façade
// when the application installed it, else straight on the platform with the
// texts as given (as the façade does without localization).
class NativeDialogOpener {
 public:
  static void Open(const std::string& title, const std::string& message, const std::string& button,
                   std::function<void()> action);
  static void OpenFormatted(const std::string& title, const std::string& titleFmt, const std::string& message,
                            const std::string& messageFmt, const std::string& button, std::function<void()> action);
};

}  // namespace StandardModule
