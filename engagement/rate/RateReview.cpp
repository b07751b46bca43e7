#include "engagement/rate/RateReview.h"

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
  // No parent: the store's in-app review flow, not the panel again.
  manager->ShowRatePopup(nullptr);
}

}  // namespace RateReview
