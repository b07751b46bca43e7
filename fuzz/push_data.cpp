// Feeds arbitrary bytes to the push message's data reader as its pairs (one
// "key=value" a line): refused as a whole, or a grant of no negative coins.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/PushGrant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::pair<std::string, std::string>> pairs;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    size_t equals = line.find('=');
    pairs.emplace_back(line.substr(0, equals), equals == std::string_view::npos ? "" : line.substr(equals + 1));
  }
  StandardModule::PushGrant grant;
  try {
    grant = StandardModule::ReadPushGrant(pairs);
  } catch (const std::invalid_argument&) {
    return 0;
  } catch (const std::overflow_error&) {
    return 0;
  }
  if (grant.coins < 0) std::abort();
  return 0;
}
