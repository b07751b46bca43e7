// Feeds arbitrary bytes to the play-test list reader as a list file:
// refused with a reason that names the list and the line, or a list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "carried_over/playtests/PlayTestScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using StandardModules::VxPlayTests::PlayTestScript;
  std::string error;
  std::optional<PlayTestScript> script =
      PlayTestScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
  if (!script && error.rfind("fuzz:", 0) != 0) std::abort();
  return 0;
}
