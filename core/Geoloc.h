#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Coroutine.h"
#include "platform/SettingsFile.h"

namespace StandardModules::Scripts {

// The public-address echo and the address-information service, from the
// settings file's "ipCountry" section.
struct IpCountrySettings : platform::SettingsSection<IpCountrySettings> {
  static constexpr const char* kSection = "ipCountry";
  std::string echoUrl;  // answers with the caller's public address as plain text
  std::string infoUrl;  // + "/" + address + "/country" answers with a country code
  int echoTimeoutMs = 5000;
  int infoTimeoutMs = 10000;

  static IpCountrySettings Read(const nlohmann::json& section);
};

// The country of the device's public IP address.
class Geoloc {
 public:
  // None until a lookup ends; then the service's code without surrounding
  // white space, or "Error".
  static inline std::optional<std::string> CountryCode;

  // The lookup, as a resumable step the caller starts on its own object. Its
  // requests run on worker tasks; a step that dies cancels them.
  static engine::Coroutine SetCountry();
};

}  // namespace StandardModules::Scripts
