#pragma once
#include <functional>

namespace platform {

// Stand-in for the services' dependency check and repair. The status comes
// back on the main thread on a later frame; 0 means every dependency is
// available.
class DependencyCheck {
 public:
  struct Script {
    int status = 0;
    double latencySeconds = 0;
    bool throwAtStart = false;
  };
  static Script& script();

  static void CheckAndFixDependenciesAsync(std::function<void(int status)> continuationOnMainThread);
};

}  // namespace platform
