#pragma once
#include <string>

namespace StandardModule {

// Per-build values and keys (ids, links, account keys) from the flat JSON
// object in assets/settings.json, so none of them is written into code.
class BuildSettings {
 public:
  // The value of `key` as text, or `fallback` when the file or key is missing.
  static std::string Get(const std::string& key, const std::string& fallback = "");
  // Reads the file again on the next Get (a new assets folder in tests).
  static void Reload();
};

}  // namespace StandardModule
