/*
 * Pins the bytes that WriteObject and WriteString produce against hand-written streams, then reads
 * some of them back through nrbf::Read to show that both sides agree. Root texts need
 * Options(true), since the reader refuses them otherwise.
 */
#include <gtest/gtest.h>

#include "NrbfTestShapes.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

using namespace std::string_literals;

namespace {

// The stream a standard writer produces for Rec{"Hi", null, 3, 0x0102030405060708}.
std::string ExpectedRecStream() {
  // The distinct bytes of the 64-bit value show its little-endian order: 08 comes first.
  return "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"s  // header: root 1, header -1, 1.0
         "\x0C\x02\x00\x00\x00\x3A"s "Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"s
         "\x05\x01\x00\x00\x00\x03"s "Rec"s "\x04\x00\x00\x00"s
         "\x01"s "a"s "\x01"s "b"s "\x01"s "n"s "\x01"s "t"s
         "\x01\x01\x00\x00"s "\x08\x09"s "\x02\x00\x00\x00"s  // member types, primitive types, library 2
         "\x06\x03\x00\x00\x00\x02"s "Hi"s                    // text object 3
         "\x0A"s                                               // null
         "\x03\x00\x00\x00"s "\x08\x07\x06\x05\x04\x03\x02\x01"s
         "\x0B"s;
}

}  // namespace

TEST(NrbfWriter, WritesTheStandardLayoutByteForByte) {
  std::string s = nrbf::WriteObject(nrbftest::Shape(), {"Hi"s, std::monostate{}, int32_t{3}, int64_t{0x0102030405060708}});
  EXPECT_EQ(s, ExpectedRecStream());
}

TEST(NrbfWriter, NumbersTextObjectsInOrderOfAppearanceSkippingNulls) {
  // Id 1 is the object and 2 the library, so the first text gets 3; the null before it uses up no
  // id.
  std::string s = nrbf::WriteObject(nrbftest::Shape(), {std::monostate{}, "x"s, int32_t{-1}, int64_t{-2}});
  EXPECT_NE(s.find("\x0A\x06\x03\x00\x00\x00\x01x"s), std::string::npos);
  EXPECT_NE(s.find("\xFF\xFF\xFF\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x0B"s), std::string::npos);
}

TEST(NrbfWriter, RootTextStream) {
  EXPECT_EQ(nrbf::WriteString("ok"),
            "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00\x02ok\x0B"s);
  EXPECT_EQ(std::get<std::string>(nrbf::Read(nrbf::WriteString("ok"), nrbftest::Options(true))), "ok");
}

TEST(NrbfWriter, LongTextsGetMultiByteLengths) {
  std::string text(300, 'z');  // 300 = 0xAC 0x02 in 7-bit groups
  std::string s = nrbf::WriteString(text);
  // Offset 22 is the 17-byte header, the record type and the four-byte id. 300 is 2 * 128 + 44:
  // the low group 44 goes first with its top bit set, giving 0xAC, then 2.
  EXPECT_EQ(s.substr(22, 2), "\xAC\x02"s);
  EXPECT_EQ(std::get<std::string>(nrbf::Read(s, nrbftest::Options(true))), text);
}

TEST(NrbfWriter, RoundTripsEveryValueKind) {
  // An empty text has to come back as a text and not as a null, which the variant comparison below
  // tells apart.
  std::vector<nrbf::Value> values{"caf\xC3\xA9"s, ""s, int32_t{INT32_MIN}, int64_t{INT64_MAX}};
  auto root = nrbf::Read(nrbf::WriteObject(nrbftest::Shape(), values), nrbftest::Options());
  const auto& object = std::get<nrbf::ClassObject>(root);
  // The object points at the caller's shape, so the shape has to outlive it.
  EXPECT_EQ(object.shape, &nrbftest::Shape());
  EXPECT_EQ(object.values, values);
}
