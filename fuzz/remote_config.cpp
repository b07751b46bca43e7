// Feeds arbitrary bytes to the remote-configuration stand-in as the server's
// file: refused with DocumentError, or values that the stored state keeps
// and reads back the same.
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
    state.fetched = platform::ParseServerValues(text);
  } catch (const engine::DocumentError&) {
    return 0;
  }
  state.active = state.fetched;
  if (platform::ParseState(platform::StateText(state)) != state) std::abort();
  return 0;
}
