#pragma once
#include <functional>

namespace StandardModule {

// The services' dependency check, run once; `initialized` means the check has
// finished, whatever its status.
class FirebaseInitializer {
 public:
  // The status handed on when the check could not even be started.
  static constexpr int StartFailedStatus = -1;

  static inline int dependencyStatus = 0;
  static inline bool initialized = false;
  static inline bool fetching = false;
  static inline bool activateFetched = false;
  static bool Initialized() { return initialized; }

  // The callback gets the status (0: available) on the main thread.
  static void Initialize(std::function<void(int status)> callback);
  static void Reset();
};

}  // namespace StandardModule
