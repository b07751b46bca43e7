/*
 * Routes an address to the handler registered under its scheme, the text before the first colon.
 */
#include "platform/ViewIntent.h"

#include <map>

namespace platform {
namespace {

std::map<std::string, ViewIntent::App>& Apps() {
  static std::map<std::string, ViewIntent::App> apps;
  return apps;
}

}  // namespace

void ViewIntent::StartActivity(const std::string& uri) {
  const size_t colon = uri.find(':');
  // A colon in first place means an empty scheme. In "game:level" the colon is at 4, so "game" is
  // looked up.
  if (colon == std::string::npos || colon == 0) throw std::invalid_argument("Not an address: " + uri);
  auto app = Apps().find(uri.substr(0, colon));
  if (app == Apps().end())
    throw ActivityNotFound("No Activity found to handle Intent { act=android.intent.action.VIEW dat=" + uri + " }");
  app->second(uri);
}

void ViewIntent::InstallApp(const std::string& scheme, App app) { Apps()[scheme] = std::move(app); }

void ViewIntent::Reset() { Apps().clear(); }

}  // namespace platform
