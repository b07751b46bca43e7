/*
 * Builds the line of partner names from a fixed list and an optional JSON array.
 */
#include "carried_over/consent/ConsentDialog.h"

#include <algorithm>
#include <vector>

#include "carried_over/TextFormat.h"
#include "engine/Log.h"

namespace Assets::Scripts {

void ConsentDialog::Continue() { engine::Debug::LogWarning("This button no longer does anything, remove it"); }

std::string ConsentDialog::parseKochavaPartners(const jsonmap::Json* partners) {
  std::vector<std::string> listed{"Google Adwords", "Google Admob",  "Google Analytics", "Google Firebase",
                                  "Facebook",       "Kochava",       "AppLovin",         "AdColony",
                                  "MoPub",          "Amazon Ads",    "Mixpanel",         "Game Analytics",
                                  "Engine Ads",     "Tapjoy"};
  if (partners && partners->is_array()) {
    for (const jsonmap::Json& partner : *partners) {
      // Elements without a name are not partners.
      if (!partner.is_object() || !partner.contains("name") || !partner["name"].is_string()) continue;
      std::string name = partner["name"].get<std::string>();
      // An empty name holds none of the listed entries, so it would be added, and from then on it
      // would be found in every later name and keep them all out.
      if (name.empty()) continue;
      // The new name is searched for each listed entry, not the reverse, and case counts:
      // "Facebook Ads" is dropped because it holds "Facebook", while "Face" would be added.
      bool known = std::any_of(listed.begin(), listed.end(),
                               [&](const std::string& entry) { return name.find(entry) != std::string::npos; });
      if (!known) listed.push_back(std::move(name));
    }
  }
  return "Partners: " + carried_over::Join(listed, ", ");
}

}  // namespace Assets::Scripts
