// The Early 2021 files, read as they lie on disk: a text file is taken only
// when it is whole JSON, and then reads as UTF-8; an object file is refused
// or gives a record that writes and reads back the same.
#include <cstdlib>
#include <string_view>

#include "data/SaveFiles.h"
#include "data/vxfiles/StoreFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace VxFiles::Formats;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (IsEarly2021Text(bytes)) {
    std::string text = DecodeEarly2021Text(bytes);  // must not throw
    if (!IsEarly2021Text(text)) std::abort();
  }
  UserDataInfo record;
  try {
    record = DecodeEarly2021Object<UserDataInfo>(bytes);
  } catch (const std::exception&) {
    return 0;
  }
  if (DecodeEarly2021Object<UserDataInfo>(ObjectStream<UserDataInfo>::Write(record)) != record) std::abort();
  return 0;
}
