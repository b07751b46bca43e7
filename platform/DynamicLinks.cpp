#include "platform/DynamicLinks.h"

#include <stdexcept>

namespace platform {

engine::Event<const std::string&>& DynamicLinks::DynamicLinkReceived() {
  static engine::Event<const std::string&> event;
  return event;
}

bool& DynamicLinks::supported() {
  static bool on = true;
  return on;
}

void DynamicLinks::Subscribe(std::function<void(const std::string&)> handler, const void* owner) {
  if (!supported()) throw std::runtime_error("Dynamic links are not available on this platform");
  DynamicLinkReceived().Add(std::move(handler), owner);
}

void DynamicLinks::Receive(const std::string& url) { DynamicLinkReceived().Invoke(url); }

}  // namespace platform
