// The shipped digest list: refused with JsonError or read.
#include <string_view>

#include "data/vxfiles/CheckerSums.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    VxFiles::CheckerSums::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const jsonmap::JsonError&) {
  }
  return 0;
}
