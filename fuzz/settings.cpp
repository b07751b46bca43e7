// Feeds arbitrary bytes to the build settings reader: refused with
// DocumentError, or settings whose every value reads as text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/BoundedDocument.h"
#include "platform/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json settings;
  try {
    settings = platform::SettingsFile::Parse(text);
  } catch (const engine::DocumentError&) {
    return 0;
  }
  for (auto& [key, value] : settings.items()) {
    std::string asText = value.is_string() ? value.get<std::string>() : value.dump();
    if (!value.is_string() && nlohmann::json::parse(asText) != value) std::abort();
  }
  return 0;
}
