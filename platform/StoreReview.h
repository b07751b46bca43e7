#pragma once
#include <memory>

#include "engine/Task.h"

namespace platform {

// Stand-in for the store's in-app review client. Launching the review flow
// with a ticket completes on a later frame, as the store's sheet closes;
// the launches are counted for the front end and tests.
class StoreReview {
 public:
  struct ReviewInfo {};

  engine::TaskPtr<void> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);
  int launchCount() const { return launchCount_; }

 private:
  int launchCount_ = 0;
};

}  // namespace platform
