/*
 * Serialises one class object, or one text, into a binary record stream held in a string. Both
 * entry points fill a local byte sink in the same order: header, records, end marker; then they
 * move the buffer out. An object's layout comes from its shape and its contents from a parallel
 * value list, matched by index. A value of the wrong kind throws, and the bytes written so far go
 * away with the sink.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <cstdint>
#include <stdexcept>

#include "platform/nrbf/RecordType.h"

namespace nrbf {
namespace {

// The header names this id as the root, so the object or text that follows must carry the same
// one.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;

class Out {
 public:
  void Byte(uint8_t b) { bytes_.push_back(static_cast<char>(b)); }
  void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
  void Int32(int32_t v) { Little(static_cast<uint32_t>(v), 4); }
  void Int64(int64_t v) { Little(static_cast<uint64_t>(v), 8); }
  // Length-prefixed: the byte count in 7-bit groups, low group first.
  void String(const std::string& s) {
    auto n = static_cast<uint32_t>(s.size());
    // The loop body runs at least once, so an empty text still gets its length byte, 0. A length
    // of 300 goes out as AC 02: low group 2C with the continue bit, then 2.
    do {
      uint8_t group = n & 0x7F;
      n >>= 7;
      Byte(n ? group | 0x80 : group);
    } while (n);
    bytes_ += s;
  }
  void Header(int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
  }
  std::string Take() { return std::move(bytes_); }

 private:
  void Little(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::string bytes_;
};

}  // namespace

std::string WriteObject(const ClassShape& shape, const std::vector<Value>& values) {
  if (values.size() != shape.members.size()) throw std::invalid_argument("value count differs from member count");
  Out out;
  out.Header(kRootId);
  out.Record(RecordType::BinaryLibrary);
  out.Int32(kLibraryId);
  out.String(shape.libraryName);

  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(kRootId);
  out.String(shape.className);
  out.Int32(static_cast<int32_t>(shape.members.size()));
  for (const auto& m : shape.members) out.String(m.name);
  // Type codes for all members come first, then the primitive codes, which texts do not have. An
  // Int32 followed by a String gives 0, 1 and then a single 8.
  for (const auto& m : shape.members)
    out.Byte(static_cast<uint8_t>(m.kind == MemberKind::String ? BinaryType::String : BinaryType::Primitive));
  for (const auto& m : shape.members)
    if (m.kind != MemberKind::String)
      out.Byte(static_cast<uint8_t>(m.kind == MemberKind::Int32 ? PrimitiveType::Int32 : PrimitiveType::Int64));
  out.Int32(kLibraryId);

  // Only a text that is present uses up an id: text, null, text get 3, none and 4.
  int32_t nextId = kLibraryId + 1;
  for (size_t i = 0; i < values.size(); ++i) {
    const Value& v = values[i];
    switch (shape.members[i].kind) {
      case MemberKind::String:
        if (const auto* s = std::get_if<std::string>(&v)) {
          out.Record(RecordType::BinaryObjectString);
          out.Int32(nextId++);
          out.String(*s);
        } else if (std::holds_alternative<std::monostate>(v)) {
          out.Record(RecordType::ObjectNull);
        } else {
          throw std::invalid_argument("member " + shape.members[i].name + " needs a text");
        }
        break;
      case MemberKind::Int32:
        if (!std::holds_alternative<int32_t>(v)) throw std::invalid_argument("member " + shape.members[i].name + " needs int32");
        // Integers go out bare, with no record code or id, since the class record has already
        // given their type.
        out.Int32(std::get<int32_t>(v));
        break;
      case MemberKind::Int64:
        if (!std::holds_alternative<int64_t>(v)) throw std::invalid_argument("member " + shape.members[i].name + " needs int64");
        out.Int64(std::get<int64_t>(v));
        break;
    }
  }
  out.Record(RecordType::MessageEnd);
  return out.Take();
}

std::string WriteString(const std::string& text) {
  Out out;
  out.Header(kRootId);
  out.Record(RecordType::BinaryObjectString);
  out.Int32(kRootId);
  out.String(text);
  out.Record(RecordType::MessageEnd);
  return out.Take();
}

}  // namespace nrbf
