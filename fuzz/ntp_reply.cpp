// Feeds arbitrary bytes to the NTP reply reader as the packet received:
// refused when shorter than a packet, else an instant between 1900 and the
// end of the protocol's 32-bit era.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/ArgumentException.h"
#include "core/VxTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using StandardModule::Utils::VxTime;
  engine::DateTime time;
  try {
    time = VxTime::GetDateTimeFromNtpResponse(std::span<const uint8_t>(data, size));
  } catch (const ArgumentException&) {
    if (size >= 48) std::abort();
    return 0;
  }
  if (size < 48 || time.Year() < 1900 || time.Year() > 2036) std::abort();
  return 0;
}
