// Feeds arbitrary bytes to the checks on the public-address echo's answer,
// which goes into the address of the next request: an accepted answer is an
// address and nothing else (no separator, blank or escape of a URL).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/TrimWhiteSpace.h"
#include "platform/net/IpAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view answer = platform::TrimWhiteSpace(std::string_view(reinterpret_cast<const char*>(data), size));
  bool address = platform::net::IsIpLiteral(answer);
  if (platform::net::IsLoopbackLiteral(answer) && !address) std::abort();
  if (!address) return 0;
  if (answer.find_first_not_of("0123456789abcdefABCDEF.:") != std::string_view::npos) std::abort();
  return 0;
}
