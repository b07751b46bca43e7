// Feeds arbitrary bytes to the record stream reader: it must refuse them
// with FormatError or give a record that writes and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/UserDataInfoStream.h"
#include "platform/nrbf/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    nrbf::Read(bytes, {{&UserDataInfoShape()}, true});  // a root text allowed as well
  } catch (const nrbf::FormatError&) {
  }
  UserDataInfo record;
  try {
    record = DeserializeUserDataInfo(bytes);
  } catch (const nrbf::FormatError&) {
    return 0;
  }
  if (DeserializeUserDataInfo(SerializeUserDataInfo(record)) != record) std::abort();
  return 0;
}
