// The framework store's current format: whatever the file holds, the reader
// refuses it or gives UTF-8 text that is written and read back the same
// (but for a leading byte-order mark, which a text file's reader drops).
#include <cstdlib>

#include "FuzzCipher.h"
#include "data/SaveFiles.h"
#include "data/vxfiles/StoreFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzCipher fuzz;
  std::string text;
  try {
    text = VxFiles::Formats::DecodeCurrent(fuzz.FileOf(data, size), fuzz.decrypt);
  } catch (const std::exception&) {
    return 0;
  }
  if (SaveFiles::ToUtf8(text) != text) std::abort();
  if (VxFiles::Formats::DecodeCurrent(VxFiles::Formats::EncodeCurrent(text, fuzz.encrypt), fuzz.decrypt) !=
      SaveFiles::WithoutBom(text))
    std::abort();
  return 0;
}
