#pragma once
#include <string>

namespace StandardModule {

// The names the analytics service receives: the game's event names mapped to
// the service's predefined events, once the dependency check has finished.
class FirebaseEventName {
 public:
  static std::string GetFirebaseEventFromKochavaEvent(const std::string& eventName);
};

}  // namespace StandardModule
