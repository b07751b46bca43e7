#pragma once
#include <cstdint>

namespace nrbf {

// Record and type codes of the format.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
};

enum class BinaryType : uint8_t { Primitive = 0, String = 1 };

enum class PrimitiveType : uint8_t { Int32 = 8, Int64 = 9 };

}  // namespace nrbf
