#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "platform/DynamicLinks.h"

namespace StandardModules::VxFirebase {

// Receives the dynamic links the application was opened with and logs what
// they carry; builds the long form of a dynamic link.
class VxFirebaseDynamicLinks : public engine::Behaviour {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;  // in the caller's order

  // The service's handler, on a thread of the service: it touches nothing of
  // the component and hands the event to the main thread.
  void OnDynamicLinkReceived(const void* sender, const platform::ReceivedDynamicLinkEventArgs& e);
  virtual void HandleDynamicLink(const std::string& url);
  // The long link: only the query made of `parameters` is escaped.
  virtual std::string CreateDynamicLink(std::string urlPrefix, const std::string& androidPackageName,
                                        const std::string& appleStoreId, const std::string& iOSBundleID,
                                        const std::string& deepLink, const std::optional<Parameters>& parameters);

  // No delivery reaches a destroyed component.
  void OnDestroy() override;
};

}  // namespace StandardModules::VxFirebase
