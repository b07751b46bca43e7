/*
 * Gives access to the default remote-configuration instance and releases it on quit.
 */
#include "core/VxFirebaseController.h"

#include "core/FirebaseInitializer.h"
#include "engine/Log.h"

namespace StandardModule {

platform::RemoteConfigService& VxFirebaseController::RemoteConfig() {
  return platform::RemoteConfigService::DefaultInstance();
}

void VxFirebaseController::OnApplicationQuit() {
  engine::Debug::LogWarning("Disposing RemoteConfig OnApplicationQuit");
  // Quitting before Firebase is initialized leaves the service untouched, since even
  // RemoteConfig() is not called.
  if (FirebaseInitializer::initialized) RemoteConfig().ReleaseApp();
}

}  // namespace StandardModule
