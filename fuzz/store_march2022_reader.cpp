// The March 2022 format (an object stream in the cipher), as a root text and
// as the player's record: refused, or read back the same once written.
#include <cstdlib>

#include "FuzzCipher.h"
#include "data/SaveFiles.h"
#include "data/vxfiles/StoreFormats.h"

namespace {

template <class T>
void Check(const FuzzCipher& fuzz, const std::string& file) {
  using namespace VxFiles::Formats;
  T value;
  try {
    value = DecodeMarch2022<T>(file, fuzz.decrypt);
  } catch (const std::exception&) {
    return;
  }
  if (DecodeMarch2022<T>(EncodeMarch2022(value, fuzz.encrypt), fuzz.decrypt) != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzCipher fuzz;
  std::string file = fuzz.FileOf(data, size);
  Check<std::string>(fuzz, file);
  Check<UserDataInfo>(fuzz, file);
  return 0;
}
