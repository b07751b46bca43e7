/*
 * Plays the store's review steps through tasks that ServicePump completes on a later frame.
 * RequestReviewFlow yields a ticket or the scripted error, and LaunchReviewFlow needs a ticket to
 * open the dialog. The script is shared by all instances, while the counts belong to one instance.
 */
#include "platform/StoreReview.h"

#include <stdexcept>

#include "engine/Application.h"
#include "platform/NativeDialogPlatform.h"
#include "platform/ServicePump.h"

namespace platform {

StoreReview::Script& StoreReview::script() {
  static Script s;
  return s;
}

engine::TaskPtr<std::shared_ptr<StoreReview::ReviewInfo>> StoreReview::RequestReviewFlow() {
  ++requestCount_;
  auto task = std::make_shared<engine::TaskOf<std::shared_ptr<ReviewInfo>>>();
  // The error is copied when the request is made, so a later change of the script does not alter a
  // request under way.
  ServicePump::After(script().latencySeconds, [task, error = script().requestError] {
    if (!error.empty())
      task->SetFaulted(std::make_exception_ptr(std::runtime_error(error)));
    else
      task->SetResult(std::make_shared<ReviewInfo>());
  });
  return task;
}

engine::TaskPtr<void> StoreReview::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
  auto task = std::make_shared<engine::TaskOf<void>>();
  // A null ticket faults at once, without a dialog or a counted launch.
  if (!info) {
    task->SetFaulted(std::make_exception_ptr(std::invalid_argument("no review ticket")));
    return task;
  }
  ++launchCount_;
  // The store's sheet, as the player sees it over the game; the store tells
  // the application nothing of what the player did in it.
  NativeDialogPlatform::ShowConfirm(engine::Application::productName(),
                                    "Enjoying the game? Rate it on the store with a few stars.", "Submit", "Not now",
                                    {}, {}, true);
  ServicePump::After(script().latencySeconds, [task] { task->SetResult(); });
  return task;
}

}  // namespace platform
