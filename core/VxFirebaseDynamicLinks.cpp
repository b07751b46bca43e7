#include "core/VxFirebaseDynamicLinks.h"

#include "core/MainThreadDispatcher.h"
#include "engine/Log.h"

namespace StandardModules::VxFirebase {

void VxFirebaseDynamicLinks::OnDynamicLinkReceived(const std::string& url) {
  engine::Debug::Log("Received Firebase dynamic link, continuing on main thread to avoid crashes");
  standardmodules::Utils::MainThreadDispatcher::Enqueue([self = engine::Ref<VxFirebaseDynamicLinks>(this), url] {
    engine::Debug::Log("Back on main thread for Firebase dynamic link");
    auto* links = self.get();
    if (!links) return;
    if (url.empty()) {
      engine::Debug::LogWarning("No dynamic link received");
      return;
    }
    links->HandleDynamicLink(url);
  });
}

void VxFirebaseDynamicLinks::HandleDynamicLink(const std::string& url) {
  auto query = url.find('?'), fragment = url.find('#');
  std::string queryPart = query == std::string::npos ? "" : url.substr(query, fragment == std::string::npos ? std::string::npos : fragment - query);
  std::string fragmentPart = fragment == std::string::npos ? "" : url.substr(fragment);
  engine::Debug::Log("Received dynamic link " + url);
  engine::Debug::Log("Dynamic Link parameters: " + queryPart);
  engine::Debug::Log("Dynamic Deep link: " + fragmentPart);
}

}  // namespace StandardModules::VxFirebase
