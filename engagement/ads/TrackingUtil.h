#pragma once
#include <functional>

#include "data/analytics/PlayerStat.h"

namespace Xpromo {

// Reports that a games menu was opened.
class TrackingUtil {
 public:
  // `beforeSend` sees the record before it goes out.
  static void OnGamesMenuOpen(const std::function<void(StandardModule::PlayerStat&)>& beforeSend = {});
};

}  // namespace Xpromo
