/*
 * Routes every dialog request to one of two targets: the hook in Hooks() if it is set, otherwise
 * the platform dialog.
 */
#include "core/NativeDialogOpener.h"

#include "core/FrameworkHooks.h"
#include "platform/NativeDialogPlatform.h"

namespace StandardModule {

void NativeDialogOpener::Open(const std::string& title, const std::string& message, const std::string& button,
                              std::function<void()> action) {
  // The hook is tested on each call, so one installed later takes effect from the next dialog on.
  // `action` is moved in just one branch.
  if (Hooks().openDialog)
    Hooks().openDialog(title, message, button, std::move(action));
  else
    platform::NativeDialogPlatform::ShowInfo(title, message, button, std::move(action));
}

void NativeDialogOpener::OpenFormatted(const std::string& title, const std::string& titleFmt,
                                       const std::string& message, const std::string& messageFmt,
                                       const std::string& button, std::function<void()> action) {
  // Tested apart from openDialog, so either hook may be set alone. Without this one, titleFmt and
  // messageFmt are dropped.
  if (Hooks().openDialogFormatted)
    Hooks().openDialogFormatted(title, titleFmt, message, messageFmt, button, std::move(action));
  else
    platform::NativeDialogPlatform::ShowInfo(title, message, button, std::move(action));
}

}  // namespace StandardModule
