// Feeds arbitrary bytes to the XML string table reader: refused with
// std::runtime_error, or a table that answers look-ups.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "localization/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string xml(reinterpret_cast<const char*>(data), size);
  try {
    Localization::StringTable table = Localization::StringTable::Parse(xml);
    table.Lookup("txtTeamKR");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
