/*
 * Turns each pop-up into a native dialog whose button actions all lead to one answer callback,
 * called with the pressed button's index. The callback is shared between the actions of a dialog
 * and lives as long as one of them does.
 */
#include "platform/NativeRatePopup.h"

#include <memory>

#include "engine/Application.h"
#include "platform/NativeDialogPlatform.h"

namespace platform {
namespace {

// The returned action keeps the shared answer alive while the dialog is open. An empty answer is
// allowed: the press then just closes the dialog.
NativeDialogPlatform::Action Answering(const std::shared_ptr<NativeRatePopup::Answer>& answer, int button) {
  return [answer, button] {
    if (*answer) (*answer)(button);
  };
}

}  // namespace

void NativeRatePopup::ShowRatePopup(const std::string& title, const std::string& message, const std::string& rate,
                                    const std::string& later, const std::string& never, Answer answer) {
  auto shared = std::make_shared<Answer>(std::move(answer));
  // The indices follow the order of the texts: later is passed as the neutral button, so pressing
  // button 1 answers 1.
  NativeDialogPlatform::ShowThreeButtons(title, message, rate, later, never, Answering(shared, 0), Answering(shared, 1),
                                         Answering(shared, 2));
}

void NativeRatePopup::ShowDialogPopup(const std::string& title, const std::string& message, const std::string& yes,
                                      const std::string& no, Answer answer) {
  auto shared = std::make_shared<Answer>(std::move(answer));
  // The final true makes this dialog cancelable; cancelling it drops both actions, so the answer
  // is not called.
  NativeDialogPlatform::ShowConfirm(title, message, yes, no, Answering(shared, 0), Answering(shared, 1), true);
}

void NativeRatePopup::ShowMessagePopup(const std::string& title, const std::string& message, const std::string& ok,
                                       Answer answer) {
  auto shared = std::make_shared<Answer>(std::move(answer));
  NativeDialogPlatform::ShowInfo(title, message, ok, Answering(shared, 0));
}

void NativeRatePopup::OpenAppRatingPage(const std::string& link) { engine::Application::OpenURL(link); }

}  // namespace platform
