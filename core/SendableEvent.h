#pragma once
#include <string>

namespace StandardModule {

// An analytics event record as the start-up holds it back: sent later by name.
class SendableEvent {
 public:
  virtual ~SendableEvent() = default;
  virtual void SendEvent(const std::string& eventName) = 0;
};

}  // namespace StandardModule
