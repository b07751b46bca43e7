#pragma once
#include <cstdint>
#include <tuple>

#include "platform/json/JsonMapper.h"

namespace StandardModules::VxPhoton {

// A player's online status as it is sent to others.
struct OnlineStatusData {
  int32_t TimeToLogout = 0;
  int64_t utcSendTicks = 0;  // UTC ticks when the status was sent

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("TimeToLogout", &OnlineStatusData::TimeToLogout),
                      jsonmap::member("utcSendTicks", &OnlineStatusData::utcSendTicks)};
  }
};

}  // namespace StandardModules::VxPhoton
