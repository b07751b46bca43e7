// Feeds arbitrary bytes, line by line, to the HTTP client's header reader as
// the header block of an answer: headers with trimmed, non-empty names, the
// last status line kept, and the "Date" look-up the time query makes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/TrimWhiteSpace.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view block(reinterpret_cast<const char*>(data), size);
  platform::net::HttpResponse response;
  while (!block.empty()) {
    size_t end = block.find('\n');
    std::string_view line = block.substr(0, end == std::string_view::npos ? block.size() : end + 1);
    block.remove_prefix(line.size());
    response.ReadHeaderLine(line);
  }
  for (const auto& [name, value] : response.headers)
    if (name.empty() || platform::TrimWhiteSpace(name) != name || platform::TrimWhiteSpace(value) != value)
      std::abort();
  if (!response.statusLine.empty() && response.statusLine.rfind("HTTP/", 0) != 0) std::abort();
  if (auto date = response.Header("date")) platform::net::ParseHttpDate(*date);
  return 0;
}
