#include "platform/StoreReview.h"

#include <stdexcept>

#include "platform/ServicePump.h"

namespace platform {

StoreReview::Script& StoreReview::script() {
  static Script s;
  return s;
}

engine::TaskPtr<std::shared_ptr<StoreReview::ReviewInfo>> StoreReview::RequestReviewFlow() {
  ++requestCount_;
  auto task = std::make_shared<engine::TaskOf<std::shared_ptr<ReviewInfo>>>();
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
  if (!info) {
    task->SetFaulted(std::make_exception_ptr(std::invalid_argument("no review ticket")));
    return task;
  }
  ++launchCount_;
  ServicePump::After(script().latencySeconds, [task] { task->SetResult(); });
  return task;
}

}  // namespace platform
