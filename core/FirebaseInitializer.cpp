/*
 * Starts the dependency check and passes its status to the caller, marking remote config as failed
 * when the check fails or cannot start. Later calls are answered from the stored status.
 */
#include "core/FirebaseInitializer.h"

#include <stdexcept>
#include <string>

#include "core/VxGameManager.h"
#include "engine/Log.h"
#include "platform/DependencyCheck.h"

namespace StandardModule {
namespace {

void MarkRemoteConfigFailed() {
  if (auto* manager = VxGameManager::Instance())
    manager->remoteConfigInitialized = VxGameManager::RemoteConfigStatus::Failed;
}

}  // namespace

void FirebaseInitializer::Initialize(std::function<void(int)> callback) {
  if (initialized) {
    if (callback) callback(dependencyStatus);
    return;
  }
  try {
    platform::DependencyCheck::CheckAndFixDependenciesAsync([callback](int status) {
      // Both fields are set before the callback runs, so code called from it already sees the
      // check as finished.
      dependencyStatus = status;
      initialized = true;
      if (status == 0) {
        engine::Debug::LogWarning("Firebase dependencies checked, fixed & initialized");
        if (callback) callback(status);
        return;
      }
      if (callback) callback(status);
      // Thrown and caught on the spot, so a bad status is logged here and does not escape into the
      // code that delivered it.
      try {
        throw std::runtime_error("Could not resolve all Firebase dependencies: " + std::to_string(status));
      } catch (const std::exception& e) {
        MarkRemoteConfigFailed();
        engine::Debug::LogError(e.what());
      }
    });
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
    MarkRemoteConfigFailed();
    // Without an answer the start-up would wait for this callback forever.
    if (callback) callback(StartFailedStatus);
  }
}

void FirebaseInitializer::Reset() {
  // Clears the stored result, so the next Initialize runs the check again.
  dependencyStatus = 0;
  initialized = fetching = activateFetched = false;
}

}  // namespace StandardModule
