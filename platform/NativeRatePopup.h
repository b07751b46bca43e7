#pragma once
#include <functional>
#include <string>

namespace platform {

// Stand-in for the native rate pop-up plugin: a rate pop-up of three buttons,
// a yes/no dialog and an OK message, shown as native dialogs (the front
// end's modal in a window). The plugin answers with the pressed button's
// index (rate 0, later 1, never 2; yes 0, no 1; ok 0); a dismissed dialog
// answers nothing. Its store opener hands the link on.
class NativeRatePopup {
 public:
  using Answer = std::function<void(int button)>;

  static void ShowRatePopup(const std::string& title, const std::string& message, const std::string& rate,
                            const std::string& later, const std::string& never, Answer answer);
  static void ShowDialogPopup(const std::string& title, const std::string& message, const std::string& yes,
                              const std::string& no, Answer answer);
  static void ShowMessagePopup(const std::string& title, const std::string& message, const std::string& ok,
                               Answer answer);
  static void OpenAppRatingPage(const std::string& link);
};

}  // namespace platform
