/*
 * Looks up one value per call in the parsed settings and hands it back as text.
 */
#include "core/BuildSettings.h"

#include "platform/SettingsFile.h"

namespace StandardModule {

std::string BuildSettings::Get(const std::string& key, const std::string& fallback) {
  nlohmann::json values = platform::SettingsFile::Values();
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  // Dumping a string would keep its JSON quotes; a number 5 becomes "5".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

void BuildSettings::Reload() { platform::SettingsFile::Reload(); }

}  // namespace StandardModule
