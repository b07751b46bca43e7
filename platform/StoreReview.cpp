#include "platform/StoreReview.h"

#include <stdexcept>

#include "platform/ServicePump.h"

namespace platform {

engine::TaskPtr<void> StoreReview::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) {
  auto task = std::make_shared<engine::TaskOf<void>>();
  if (!info) {
    task->SetFaulted(std::make_exception_ptr(std::invalid_argument("no review ticket")));
    return task;
  }
  ++launchCount_;
  ServicePump::After(0, [task] { task->SetResult(); });
  return task;
}

}  // namespace platform
