// Feeds arbitrary bytes to the preferences file reader: refused with
// DocumentError, or values whose file stays within the cap and reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/BoundedDocument.h"
#include "engine/PreferencesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json values;
  try {
    values = PreferencesFile::Parse(text);
  } catch (const DocumentError&) {
    return 0;
  }
  std::string written = PreferencesFile::Text(values);
  if (written.size() > PreferencesFile::Bytes(values)) std::abort();  // the cap's count is an upper bound
  if (PreferencesFile::Parse(written) != values) std::abort();
  return 0;
}
