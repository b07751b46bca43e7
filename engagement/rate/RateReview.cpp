#include "engagement/rate/RateReview.h"

#include <memory>

#include "core/VxGameManager.h"
#include "engagement/AppEngagement.h"
#include "engine/Log.h"

namespace RateReview {

void ShowStoreReview() {
  StandardModule::VxGameManager* manager = AppEngagement::Manager();
  if (!manager) {
    engine::Debug::LogWarning("No application manager to start the store review");
    return;
  }
  // A ready ticket: the manager's next frame launches the review.
  manager->_playReviewInfo = std::make_shared<platform::StoreReview::ReviewInfo>();
}

}  // namespace RateReview
