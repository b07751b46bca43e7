/*
 * Turns tags into texts and hands them with the button actions to the platform's dialogs. Each
 * text dialog goes through the same two steps: Resolve looks up the tags in a fixed order, then
 * ShowOne, ShowTwo or ShowThree passes the results on by position. The lookup is a shared function
 * that GeneralText gives out by reference. The date and time pickers go straight to the platform,
 * as they carry no texts.
 */
#include "engagement/NativeDialog.h"

#include <vector>

#include "core/FrameworkHooks.h"
#include "engine/Log.h"
#include "localization/LocalizationManager.h"
#include "localization/TextFormat.h"
#include "platform/NativeDialogPlatform.h"

namespace StandardModule {
namespace {

using platform::NativeDialogPlatform;

// Values to put into the title and the message; null leaves that text as found. The pointers refer
// to the caller's strings and are used only while Resolve runs.
struct Formats {
  const std::string* title = nullptr;
  const std::string* message = nullptr;
};

// An unset hook counts as localization being off.
bool LocalizationActive() { return Hooks().localizationIsActive && Hooks().localizationIsActive(); }

// The texts to show for the tags (title, message, then the buttons): all
// found texts, or all raw tags when any is missing.
std::vector<std::string> Resolve(std::vector<std::string> tags, Formats formats = {}) {
  if (!LocalizationActive()) return tags;
  std::vector<std::string> found;
  for (auto& tag : tags) {
    // An emptied lookup counts as a missing tag instead of being called, which would throw.
    auto text = NativeDialog::GeneralText() ? NativeDialog::GeneralText()(tag) : std::nullopt;
    if (!text) {
      std::string joined;
      for (auto& t : tags) joined += (joined.empty() ? "" : "\t") + t;
      engine::Debug::LogError(
          "Localization Error: Did not find one of the following tags when trying to create a native popup:\n" +
          joined);
      // Texts found so far are dropped, so a dialog never mixes texts and tags: if only the third
      // tag is missing, the raw title and message tags are shown too. The formats are not applied
      // either.
      return tags;
    }
    found.push_back(*text);
  }
  // Positions 0 and 1 must be title and message, and the list must hold both, when formats are
  // given.
  if (formats.title) found[0] = Localization::FormatText(found[0], {*formats.title});
  if (formats.message) found[1] = Localization::FormatText(found[1], {*formats.message});
  return found;
}

// The position is the contract with Resolve: title, message, then the buttons in the order they
// were passed; t needs at least three entries.
void ShowOne(const std::vector<std::string>& t, NativeDialog::Action okAction) {
  NativeDialogPlatform::ShowInfo(t[0], t[1], t[2], std::move(okAction));
}

void ShowTwo(const std::vector<std::string>& t, NativeDialog::Action yes, NativeDialog::Action no, bool cancelable) {
  NativeDialogPlatform::ShowConfirm(t[0], t[1], t[2], t[3], std::move(yes), std::move(no), cancelable);
}

void ShowThree(const std::vector<std::string>& t, NativeDialog::Action a, NativeDialog::Action n,
               NativeDialog::Action d) {
  NativeDialogPlatform::ShowThreeButtons(t[0], t[1], t[2], t[3], t[4], std::move(a), std::move(n), std::move(d));
}

}  // namespace

// Returns the one lookup by reference, so assigning to it changes what later dialogs find. The
// default asks for the localization manager on each call and never creates one; without it each
// tag counts as missing and Resolve shows raw tags.
NativeDialog::TextLookup& NativeDialog::GeneralText() {
  static TextLookup lookup = [](const std::string& tag) -> std::optional<std::string> {
    auto* manager = Localization::LocalizationManager::Existing();
    return manager ? manager->GetTextWithTag(tag, Localization::XMLDatabase::General) : std::nullopt;
  };
  return lookup;
}

void NativeDialog::OpenDialog(const std::string& title, const std::string& message, const std::string& ok,
                              Action okAction) {
  ShowOne(Resolve({title, message, ok}), std::move(okAction));
}

// titleFmt and messageFmt are the values put into the looked-up texts, not patterns, and they are
// not looked up as tags.
void NativeDialog::OpenDialogFormatted(const std::string& title, const std::string& titleFmt,
                                       const std::string& message, const std::string& messageFmt,
                                       const std::string& ok, Action okAction) {
  ShowOne(Resolve({title, message, ok}, {&titleFmt, &messageFmt}), std::move(okAction));
}

void NativeDialog::OpenDialog(const std::string& title, const std::string& message, const std::string& yes,
                              const std::string& no, Action yesAction, Action noAction, bool cancelable) {
  ShowTwo(Resolve({title, message, yes, no}), std::move(yesAction), std::move(noAction), cancelable);
}

void NativeDialog::OpenDialogFormatted(const std::string& title, const std::string& titleFmt,
                                       const std::string& message, const std::string& messageFmt,
                                       const std::string& yes, const std::string& no, Action yesAction,
                                       Action noAction, bool cancelable) {
  ShowTwo(Resolve({title, message, yes, no}, {&titleFmt, &messageFmt}), std::move(yesAction), std::move(noAction),
          cancelable);
}

void NativeDialog::OpenDialog(const std::string& title, const std::string& message, const std::string& accept,
                              const std::string& neutral, const std::string& decline, Action acceptAction,
                              Action neutralAction, Action declineAction) {
  ShowThree(Resolve({title, message, accept, neutral, decline}), std::move(acceptAction), std::move(neutralAction),
            std::move(declineAction));
}

void NativeDialog::OpenDialogFormatted(const std::string& title, const std::string& titleFmt,
                                       const std::string& message, const std::string& messageFmt,
                                       const std::string& accept, const std::string& neutral,
                                       const std::string& decline, Action acceptAction, Action neutralAction,
                                       Action declineAction) {
  ShowThree(Resolve({title, message, accept, neutral, decline}, {&titleFmt, &messageFmt}), std::move(acceptAction),
            std::move(neutralAction), std::move(declineAction));
}

// Year, month and day are passed on unchanged.
void NativeDialog::OpenDatePicker(int year, int month, int day, DateAction onChange, DateAction onClose) {
  NativeDialogPlatform::ShowDatePicker(year, month, day, std::move(onChange), std::move(onClose));
}

void NativeDialog::OpenTimePicker(DateAction onChange, DateAction onClose) {
  NativeDialogPlatform::ShowTimePicker(std::move(onChange), std::move(onClose));
}

}  // namespace StandardModule
