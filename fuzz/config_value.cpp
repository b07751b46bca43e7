// Feeds arbitrary bytes to the remote-configuration value getters as a
// server's value: each reads it or raises std::invalid_argument.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/ConfigValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ConfigValue value(std::string(reinterpret_cast<const char*>(data), size), platform::ValueSource::RemoteValue);
  try {
    value.LongValue();
  } catch (const std::invalid_argument&) {
  }
  try {
    value.DoubleValue();
  } catch (const std::invalid_argument&) {
  }
  try {
    value.BooleanValue();
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
