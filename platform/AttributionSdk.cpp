#include "platform/AttributionSdk.h"

#include "engine/Application.h"
#include "platform/ServicePump.h"

namespace platform {

void AttributionSdk::GetDeviceId(std::function<void(const std::string& deviceId)> done) {
  ServicePump::After(0, [done = std::move(done)] {
    if (done) done("KA" + engine::SystemInfo::deviceUniqueIdentifier());
  });
}

}  // namespace platform
