#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

// No application on the device takes the intent.
class ActivityNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Stand-in for starting an Android view intent from the current activity: the
// application registered for the address's scheme opens it. This desktop has
// none (no store application), so every start fails unless a test installs
// one.
class ViewIntent {
 public:
  using App = std::function<void(const std::string& uri)>;
  // Throws ActivityNotFound when no application takes the scheme, and
  // std::invalid_argument when the text is not an address with a scheme.
  static void StartActivity(const std::string& uri);
  static void InstallApp(const std::string& scheme, App app);
  static void Reset();
};

}  // namespace platform
