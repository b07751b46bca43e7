#pragma once
#include <string>

#include "engine/Component.h"

namespace StandardModules::VxFirebase {

// Receives the dynamic links the application was opened with and logs what
// they carry.
class VxFirebaseDynamicLinks : public engine::Behaviour {
 public:
  // Any thread: the rest runs on the main thread.
  void OnDynamicLinkReceived(const std::string& url);
  virtual void HandleDynamicLink(const std::string& url);
};

}  // namespace StandardModules::VxFirebase
