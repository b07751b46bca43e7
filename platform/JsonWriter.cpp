/*
 * Builds JSON by appending to one string, with no tree in between. Every key and value first
 * passes through BeforeValue, which decides on the comma from the depth, one bit per open
 * container and a flag set by Key. Text goes through AppendEscaped, which copies plain runs whole
 * and treats the remaining characters singly. Nesting is not checked: callers must pair each Begin
 * with its End and follow each Key with one value.
 */
#include "platform/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t i) {
  auto byte = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the length: 0xC3 starts with 110, so two bytes. A stray
  // continuation byte, or a sequence cut off by the end of the text, gives 0.
  size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return 0;
  return length;
}

// No byte of the eight needs escaping: none is below 0x20 or above 0x7f, a
// quote or a backslash.
bool PlainWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  // Nonzero when some byte of v is zero. XOR with a word that repeats a character turns each match
  // into a zero byte, so one test covers all eight positions.
  auto hasZeroByte = [](uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  return ((w & kHighs) | ((w - 0x20 * kOnes) & ~w & kHighs) | hasZeroByte(w ^ ('"' * kOnes)) |
          hasZeroByte(w ^ ('\\' * kOnes))) == 0;
}

}  // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  // Characters that go in as they are: printable ASCII but the quote and the backslash.
  static constexpr auto kPlain = [] {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x80; ++c) table[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return table;
  }();
  auto plain = [](unsigned char c) { return kPlain[c]; };
  out += '"';
  for (size_t i = 0; i < text.size();) {
    size_t run = i;  // plain characters go in one piece, eight at a time while they can
    while (run + 8 <= text.size() && PlainWord(text.data() + run)) run += 8;
    while (run < text.size() && plain(static_cast<unsigned char>(text[run]))) ++run;
    out.append(text.data() + i, run - i);
    if (run == text.size()) break;
    i = run;
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t length = Utf8Length(text, i);
      if (length == 0) {
        out += "\\ufffd";
        ++i;
      } else {
        out.append(text.data() + i, length);
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    ++i;
  }
  out += '"';
}

void JsonWriter::BeforeValue() {
  // The comma, if needed, was written before the key, so the key's value must not add one.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (depth_ == 0) return;
  // In [1,2] the first value finds its container's bit clear and sets it; the second finds it set
  // and writes the comma. With 64 bits, nesting may go 64 levels deep.
  uint64_t bit = uint64_t{1} << (depth_ - 1);
  if (hasItem_ & bit) out_ += ',';
  hasItem_ |= bit;
}

JsonWriter& JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  ++depth_;
  // Clears what an earlier sibling left at this depth; otherwise the second inner array of
  // [[1],[2]] would begin with a comma.
  hasItem_ &= ~(uint64_t{1} << (depth_ - 1));
  return *this;
}

JsonWriter& JsonWriter::Close(char bracket) {
  out_ += bracket;
  --depth_;
  return *this;
}

JsonWriter& JsonWriter::BeginObject() { return Open('{'); }
JsonWriter& JsonWriter::EndObject() { return Close('}'); }
JsonWriter& JsonWriter::BeginArray() { return Open('['); }
JsonWriter& JsonWriter::EndArray() { return Close(']'); }

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendEscaped(out_, key);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendEscaped(out_, text);
  return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
  BeforeValue();
  // The longest int64_t text, the minimum with its sign, has 20 characters.
  char buf[24];
  out_.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Double(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    out_ += "null";
    return *this;
  }
  char buf[32];
  std::string_view text(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf));
  out_ += text;
  // Keeps the type visible in the text: 2.0 is printed as 2 and becomes 2.0, while 1e+30 stays as
  // it is. ReadObject relies on this to tell doubles from integers.
  if (text.find_first_of(".e") == std::string_view::npos) out_ += ".0";
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  BeforeValue();
  // Copied unchecked, so the caller must pass exactly one complete JSON value.
  out_ += json;
  return *this;
}

}  // namespace platform
