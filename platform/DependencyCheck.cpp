/*
 * Answers a dependency check from a script: the status is copied when the call is made, then
 * handed to the continuation through the service pump after the scripted latency.
 */
#include "platform/DependencyCheck.h"

#include <stdexcept>

#include "platform/ServicePump.h"

namespace platform {

DependencyCheck::Script& DependencyCheck::script() {
  static Script s;
  return s;
}

void DependencyCheck::CheckAndFixDependenciesAsync(std::function<void(int)> continuationOnMainThread) {
  const Script& s = script();
  if (s.throwAtStart) throw std::runtime_error("The dependency check could not be started");
  ServicePump::After(s.latencySeconds,
                     [status = s.status, cont = std::move(continuationOnMainThread)] { cont(status); });
}

}  // namespace platform
