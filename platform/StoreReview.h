#pragma once
#include <memory>
#include <string>

#include "engine/Task.h"

namespace platform {

// Stand-in for the store's in-app review client. A review request hands
// back a ticket on a later frame (or fails, as scripted); launching the
// review flow with a ticket opens the store's sheet as a native dialog and
// completes on a later frame. Requests and launches are counted for the front end and tests.
class StoreReview {
 public:
  struct ReviewInfo {};
  struct Script {
    double latencySeconds = 0;
    std::string requestError;  // not empty: requests fail with it
  };
  static Script& script();

  engine::TaskPtr<std::shared_ptr<ReviewInfo>> RequestReviewFlow();
  engine::TaskPtr<void> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);
  int requestCount() const { return requestCount_; }
  int launchCount() const { return launchCount_; }

 private:
  int requestCount_ = 0;
  int launchCount_ = 0;
};

}  // namespace platform
