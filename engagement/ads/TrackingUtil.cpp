/*
 * Sends one analytics record when a games menu opens, after the caller's optional hook has seen
 * it.
 */
#include "engagement/ads/TrackingUtil.h"

namespace Xpromo {

void TrackingUtil::OnGamesMenuOpen(const std::function<void(StandardModule::PlayerStat&)>& beforeSend) {
  StandardModule::PlayerStat stat;
  stat.counter = "xpromo";
  stat.type = "menu";
  if (beforeSend) beforeSend(stat);
  stat.SendEvent("Registration Complete");
}

}  // namespace Xpromo
