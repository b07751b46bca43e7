// Feeds arbitrary bytes to the daytime reply reader as the server's text:
// refused with an exception, or a UTC instant of the reply's own fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/VxTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using StandardModule::Utils::VxTime;
  std::string reply(reinterpret_cast<const char*>(data), size);
  engine::DateTime time;
  try {
    time = VxTime::GetDateTimeFromNistResponse(reply);
  } catch (const std::exception&) {
    return 0;
  }
  if (time.kind != engine::DateTimeKind::Utc || time.Year() < 2000 || time.Millisecond() != 0) std::abort();
  return 0;
}
