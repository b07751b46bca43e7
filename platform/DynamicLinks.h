#pragma once
#include <string>

#include "engine/Event.h"

namespace platform {

// Stand-in for the dynamic-links service: the point where received links
// are announced. `supported` false makes subscribing fail, as on platforms
// without the service.
class DynamicLinks {
 public:
  static engine::Event<const std::string&>& DynamicLinkReceived();
  // Raises std::runtime_error when the service is not supported here.
  static void Subscribe(std::function<void(const std::string&)> handler, const void* owner);
  static void Receive(const std::string& url);
  static bool& supported();
};

}  // namespace platform
