// Feeds arbitrary bytes to the material file reader: a material, or none
// with the reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/resources/MaterialReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto material = engine::MaterialReader::Read(std::vector<uint8_t>(data, data + size), "fuzz", &error);
  if (!material && error.empty()) std::abort();
  return 0;
}
