/*
 * Moves each received link from the service's thread to the main thread, where its query and
 * fragment are logged. Independently of that, CreateDynamicLink assembles a long link from its
 * parts by plain concatenation.
 */
#include "core/VxFirebaseDynamicLinks.h"

#include "core/MainThreadDispatcher.h"
#include "core/utils/ExtensionMethods.h"
#include "engine/Log.h"
#include "engine/text/PercentEncoding.h"

namespace StandardModules::VxFirebase {

void VxFirebaseDynamicLinks::OnDynamicLinkReceived(const void* /*sender*/,
                                                   const platform::ReceivedDynamicLinkEventArgs& e) {
  engine::Debug::Log("Received Firebase dynamic link, continuing on main thread to avoid crashes");
  // The lambda copies the event, since the reference may not outlive this call, and holds a Ref
  // because the component may be destroyed before the action runs.
  standardmodules::Utils::MainThreadDispatcher::Enqueue([self = engine::Ref<VxFirebaseDynamicLinks>(this), e] {
    engine::Debug::Log("Back on main thread for Firebase dynamic link");
    VxFirebaseDynamicLinks* links = self.get();
    if (!links) return;
    if (!e.ReceivedDynamicLink || !e.ReceivedDynamicLink->Url) {
      engine::Debug::LogWarning("No dynamic link received");
      return;
    }
    links->HandleDynamicLink(*e.ReceivedDynamicLink->Url);
  });
}

void VxFirebaseDynamicLinks::HandleDynamicLink(const std::string& url) {
  auto query = url.find('?'), fragment = url.find('#');
  // A '?' after the '#' belongs to the fragment, so "p#a?b" has no query and the fragment "#a?b".
  if (query != std::string::npos && fragment != std::string::npos && query > fragment) query = std::string::npos;
  // Both parts keep their leading mark: "app/p?x=1#top" gives "?x=1" and "#top".
  std::string queryPart = query == std::string::npos
                              ? ""
                              : url.substr(query, fragment == std::string::npos ? std::string::npos : fragment - query);
  std::string fragmentPart = fragment == std::string::npos ? "" : url.substr(fragment);
  engine::Debug::Log("Received dynamic link " + url);
  engine::Debug::Log("Dynamic Link parameters: " + queryPart);
  engine::Debug::Log("Dynamic Deep link: " + fragmentPart);
}

std::string VxFirebaseDynamicLinks::CreateDynamicLink(std::string urlPrefix, const std::string& androidPackageName,
                                                      const std::string& appleStoreId, const std::string& iOSBundleID,
                                                      const std::string& deepLink,
                                                      const std::optional<Parameters>& parameters) {
  std::string query;
  if (parameters)
    for (const auto& [key, value] : *parameters)
      query +=
          StandardModule::ExtensionMethods::IsNullWhiteSpaceOrEmptyJson(value) ? key + "&" : key + "=" + value + "&";
  // Each pair ends in '&', so the last one is cut: a=1 and a blank b make "a=1&b&", then "a=1&b".
  if (!query.empty()) query.pop_back();
  // One trailing slash is removed because "/?link=" brings its own.
  if (!urlPrefix.empty() && urlPrefix.back() == '/') urlPrefix.pop_back();
  // Escaping keeps the '&' and '=' of the query inside the link parameter; unescaped, they would
  // read as parameters beside apn, isi and ibi. deepLink goes in as given.
  return urlPrefix + "/?link=" + deepLink + "?" + engine::EscapeURL(query) + "&apn=" + androidPackageName +
         "&isi=" + appleStoreId + "&ibi=" + iOSBundleID;
}

// Stops further deliveries; an action already queued is caught by its empty Ref instead.
void VxFirebaseDynamicLinks::OnDestroy() { platform::DynamicLinks::Unsubscribe(this); }

}  // namespace StandardModules::VxFirebase
