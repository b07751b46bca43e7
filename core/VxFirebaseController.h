#pragma once
#include "engine/Component.h"
#include "platform/RemoteConfigService.h"

namespace StandardModule {

// Reaches the remote-configuration service, and releases it when the
// application quits.
class VxFirebaseController : public engine::Behaviour {
 public:
  static platform::RemoteConfigService& RemoteConfig();
  void OnApplicationQuit() override;
};

}  // namespace StandardModule
