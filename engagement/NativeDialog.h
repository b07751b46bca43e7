/*
 * Declares one entry point for native dialogs with one, two or three buttons and for date and time
 * pickers. The overloads of OpenDialog differ in how many texts and actions they take, and each
 * has an OpenDialogFormatted twin that also takes a value for the title and one for the message.
 * Everything is static; the shared state is the lookup behind GeneralText.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace StandardModule {

// Opens the platform's native dialogs with texts looked up by their tags in
// the string table's General section (plain texts while localization is off).
class NativeDialog {
 public:
  using Action = std::function<void()>;
  using DateAction = std::function<void(engine::DateTime)>;
  using TextLookup = std::function<std::optional<std::string>(const std::string& tag)>;

  // The General-section lookup: the current language's, unless replaced.
  static TextLookup& GeneralText();

  // One button: title, message and ok are tags, looked up together.
  static void OpenDialog(const std::string& title, const std::string& message, const std::string& ok,
                         Action okAction);
  // titleFmt and messageFmt come right after the tag they belong to; swapping them compiles, since
  // all are strings.
  static void OpenDialogFormatted(const std::string& title, const std::string& titleFmt, const std::string& message,
                                  const std::string& messageFmt, const std::string& ok, Action okAction);
  // Two buttons; yesAction belongs to yes and noAction to no.
  static void OpenDialog(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& no, Action yesAction, Action noAction, bool cancelable);
  static void OpenDialogFormatted(const std::string& title, const std::string& titleFmt, const std::string& message,
                                  const std::string& messageFmt, const std::string& yes, const std::string& no,
                                  Action yesAction, Action noAction, bool cancelable);
  // Three buttons, with the actions in the order of the tags: accept, neutral, decline.
  static void OpenDialog(const std::string& title, const std::string& message, const std::string& accept,
                         const std::string& neutral, const std::string& decline, Action acceptAction,
                         Action neutralAction, Action declineAction);
  static void OpenDialogFormatted(const std::string& title, const std::string& titleFmt, const std::string& message,
                                  const std::string& messageFmt, const std::string& accept,
                                  const std::string& neutral, const std::string& decline, Action acceptAction,
                                  Action neutralAction, Action declineAction);
  static void OpenDatePicker(int year, int month, int day, DateAction onChange, DateAction onClose);
  static void OpenTimePicker(DateAction onChange, DateAction onClose);
};

}  // namespace StandardModule
