/*
 * Feeds the NRBF reader streams built byte by byte and checks both what it accepts and how it
 * refuses the rest. Good() takes a stream from the writer, while ClassRecord and RecRecord
 * assemble one from parts, so that a case can damage one part and leave the others valid.
 * nrbf::Read gets its class shape from nrbftest::Options(), and a refusal has to arrive as
 * nrbf::FormatError.
 */
#include <gtest/gtest.h>

#include "NrbfTestShapes.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

using namespace std::string_literals;

namespace {

// Record type 0, root id 1, header id -1, version 1.0, with the integers in little-endian order;
// 17 bytes in all. The s suffix keeps the embedded zero bytes, where a plain C string would end.
const std::string kHeader = "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00"s;

std::string Good() { return nrbf::WriteObject(nrbftest::Shape(), {"Hi"s, "yo"s, int32_t{3}, int64_t{4}}); }

// A hand-made class record, as another writer may lay it out: `count`
// members with the given names and types, followed by `values`.
std::string ClassRecord(const std::string& library, const std::string& className, char count,
                        const std::string& names, const std::string& types, const std::string& values) {
  // The name lengths go into one char, so names must stay under 128 bytes, where the 7-bit length
  // encoding still fits one byte. The library takes id 2 and the class id 1, the root named in
  // kHeader.
  return kHeader + "\x0C\x02\x00\x00\x00"s + static_cast<char>(library.size()) + library + "\x05\x01\x00\x00\x00"s +
         static_cast<char>(className.size()) + className + count + "\x00\x00\x00"s + names + types +
         "\x02\x00\x00\x00"s + values + "\x0B"s;
}

std::string RecRecord(const std::string& names, const std::string& types, const std::string& values) {
  return ClassRecord("Lib", "Rec", 4, names, types, values);
}

// The literals are split because a hex escape would swallow a following a or b as another hex
// digit; n and t are no hex digits and need no split.
const std::string kNames = "\x01" "a\x01" "b\x01n\x01t"s;
// Two texts, then two primitives; the trailing 8 and 9 name Int32 and Int64, and texts add no such
// byte.
const std::string kTypes = "\x01\x01\x00\x00\x08\x09"s;
const std::string kValues = "\x0A\x0A\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00"s;

}  // namespace

TEST(NrbfReader, AcceptsOtherMemberOrderReferencesAndLibraryVersions) {
  // t, n, b, a; b is a text object, a refers back to it.
  std::string s = ClassRecord("Lib, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null", "Rec", 4,
                              "\x01t\x01n\x01" "b\x01" "a"s, "\x00\x00\x01\x01\x09\x08"s,
                              "\x07\x00\x00\x00\x00\x00\x00\x00\x05\x00\x00\x00"s
                              "\x06\x03\x00\x00\x00\x02yo\x09\x03\x00\x00\x00"s);
  auto object = std::get<nrbf::ClassObject>(nrbf::Read(s, nrbftest::Options()));
  // Values come back in the order of the shape (a, b, n, t), not of the stream (t, n, b, a).
  EXPECT_EQ(object.values, (std::vector<nrbf::Value>{"yo"s, "yo"s, int32_t{5}, int64_t{7}}));
  // The hand-made layout the rejection cases below start from is itself good.
  EXPECT_NO_THROW(nrbf::Read(RecRecord(kNames, kTypes, kValues), nrbftest::Options()));
}

TEST(NrbfReader, RejectsDamagedAndForeignStreams) {
  std::string good = Good();
  std::string huge = good;
  huge[22] = '\xFF';  // library name length: 5 bytes, far beyond the stream
  // The length 0x3A becomes FF FF FF FF 03, which is 0x3FFFFFFF in 7-bit groups. Its offset 22 is
  // the 17-byte header, the record type and a four-byte id.
  huge.insert(23, "\xFF\xFF\xFF\x03"s);
  // error is a piece of the expected message, so a case also fails when its stream is refused for
  // another reason than the one it was built for. Cutting 5 bytes, for instance, leaves 4 of the 8
  // bytes of t.
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "truncated"},
      {"header only", kHeader, "truncated"},
      {"truncated", good.substr(0, good.size() - 5), "truncated"},
      {"no message end", good.substr(0, good.size() - 1), "truncated"},
      {"trailing bytes", good + "x", "after the end"},
      {"bad version", "\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x02\x00\x00\x00\x00\x00\x00\x00\x0B"s, "version"},
      {"no root", kHeader + "\x0B"s, "no root"},
      {"root text when not allowed", nrbf::WriteString("x"), "not accepted"},
      {"foreign class", ClassRecord("Lib", "Foo", 4, kNames, kTypes, kValues), "not accepted"},
      {"foreign library", ClassRecord("Other", "Rec", 4, kNames, kTypes, kValues), "not accepted"},
      {"missing members", ClassRecord("Lib", "Rec", 1, "\x01" "a"s, "\x01"s, "\x0A"s), "members"},
      {"unknown member", RecRecord("\x01" "a\x01" "b\x01n\x01z"s, kTypes, kValues), "unknown member"},
      {"duplicate member", RecRecord("\x01" "a\x01" "a\x01n\x01t"s, kTypes, kValues), "twice"},
      {"member of another type", RecRecord(kNames, "\x01\x01\x00\x00\x09\x09"s, kValues), "another type"},
      {"object member", RecRecord(kNames, "\x02\x01\x00\x00\x08\x09"s, kValues), "member type 2"},
      {"dangling reference", RecRecord(kNames, kTypes, "\x09\x07\x00\x00\x00"s), "unknown text"},
      {"reference to the class", RecRecord(kNames, kTypes, "\x09\x01\x00\x00\x00"s), "unknown text"},
      {"array record as member", RecRecord(kNames, kTypes, "\x11\x03\x00\x00\x00"s), "record type 17"},
      {"huge text length", huge, "too long"},
      {"length of six bytes", kHeader + "\x0C\x02\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\x01"s, "out of range"},
      {"huge member count", kHeader + "\x0C\x02\x00\x00\x00\x03Lib\x05\x01\x00\x00\x00\x03Rec\xFF\xFF\xFF\x7F"s, "member count"},
      {"negative member count", kHeader + "\x0C\x02\x00\x00\x00\x03Lib\x05\x01\x00\x00\x00\x03Rec\xFF\xFF\xFF\xFF"s, "member count"},
      {"unknown library", kHeader + "\x05\x01\x00\x00\x00\x03Rec\x00\x00\x00\x00\x09\x00\x00\x00"s, "unknown library"},
      {"object id used twice", kHeader + "\x0C\x01\x00\x00\x00\x03Lib\x05\x01\x00\x00\x00"s, "twice"},
      {"second top-level object", Good().substr(0, Good().size() - 1) + "\x06\x09\x00\x00\x00\x00\x0B"s, "more than one"},
      {"method call record", kHeader + "\x15"s, "record type 21"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      nrbf::Read(c.bytes, nrbftest::Options());
      ADD_FAILURE() << "accepted";
    } catch (const nrbf::FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

TEST(NrbfReader, EveryTruncationAndFlippedByteFailsCleanly) {
  std::string good = Good();
  for (size_t n = 0; n < good.size(); ++n) EXPECT_THROW(nrbf::Read(good.substr(0, n), nrbftest::Options()), nrbf::FormatError);
  for (size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    // Flipping the top bit turns a length of 2 into 0x82, which announces a further length byte,
    // while the 3 in n merely becomes 131.
    bad[i] = static_cast<char>(bad[i] ^ 0x80);
    try {
      nrbf::Read(bad, nrbftest::Options());  // a flipped number or letter may still parse
    } catch (const nrbf::FormatError&) {
    }
  }
}
