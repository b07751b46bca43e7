// Feeds arbitrary bytes to the reader of the remote-configuration state
// file: refused with DocumentError, or a state that writes and reads back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/BoundedDocument.h"
#include "platform/RemoteConfigState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::RemoteConfigState state;
  try {
    state = platform::ParseState(text);
  } catch (const engine::DocumentError&) {
    return 0;
  }
  if (platform::ParseState(platform::StateText(state)) != state) std::abort();
  return 0;
}
