/*
 * Reads a binary object stream in one forward pass and returns its single root, either a text or
 * an object of a class on the caller's allow-list. Run checks the header and picks a reader by
 * record type; ReadClass takes in the class description, has Match compare it with the list and
 * only then reads the values. The methods share one cursor and two tables of ids seen so far,
 * which later records may refer back to. Refusals go through Fail, which throws a FormatError with
 * the byte position.
 */
#include "platform/nrbf/NrbfReader.h"

#include <map>
#include <optional>
#include <string>

#include "platform/nrbf/RecordType.h"

namespace nrbf {
namespace {

// Far above anything we store; a stream claiming more is refused early.
constexpr size_t kMaxMembers = 64;
constexpr size_t kMaxStringBytes = 1 << 20;
constexpr size_t kMaxLibraries = 16;

// "Stores, Version=1.0" gives "Stores"; without a comma find returns npos and the whole text is
// kept.
std::string SimpleName(std::string_view assembly) { return std::string(assembly.substr(0, assembly.find(','))); }

class Parser {
 public:
  Parser(std::string_view bytes, const ReadOptions& options) : in_(bytes), options_(options) {}

  Root Run() {
    if (Byte() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Fail("stream does not start with a header");
    int32_t rootId = Int32();
    Int32();  // header id: unused by readers
    int32_t major = Int32(), minor = Int32();
    if (major != 1 || minor != 0) Fail("unsupported version " + std::to_string(major) + "." + std::to_string(minor));
    if (rootId <= 0) Fail("bad root id " + std::to_string(rootId));

    std::optional<Root> root;
    for (;;) {
      auto type = static_cast<RecordType>(Byte());
      if (type == RecordType::MessageEnd) break;
      // Once the root is read only the end record may follow, so even a further library is
      // refused.
      if (root) Fail("more than one top-level object");
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (type == RecordType::ClassWithMembersAndTypes) {
        root = ReadClass(rootId);
      } else if (type == RecordType::BinaryObjectString && options_.allowRootString) {
        int32_t id = Int32();
        if (id != rootId) Fail("top-level text is not the root object");
        root = String();
      } else {
        Fail("record type " + std::to_string(static_cast<int>(type)) + " is not accepted here");
      }
    }
    if (!root) Fail("stream holds no root object");
    if (pos_ != in_.size()) Fail("data after the end of the stream");
    return std::move(*root);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw FormatError("object stream at byte " + std::to_string(pos_) + ": " + what);
  }

  uint8_t Byte() {
    if (pos_ >= in_.size()) Fail("truncated");
    return static_cast<uint8_t>(in_[pos_++]);
  }
  uint64_t Little(int count) {
    // Subtracting cannot wrap because pos_ never passes the size, whereas adding count to pos_
    // might.
    if (in_.size() - pos_ < static_cast<size_t>(count)) Fail("truncated");
    uint64_t v = 0;
    // The lowest byte comes first: 2C 01 00 00 gives 0x2C + 0x100 = 300. The inner cast to uint8_t
    // stops a negative char from filling the higher bits with ones.
    for (int i = 0; i < count; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[pos_++])) << (8 * i);
    return v;
  }
  int32_t Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Little(4))); }
  int64_t Int64() { return static_cast<int64_t>(Little(8)); }

  std::string String() {
    uint32_t length = 0;
    // Each byte carries seven bits of the length, lowest first, and its top bit says that another
    // follows. AC 02 gives 44 + (2 << 7) = 300. At shift 28 only three bits are left, so the
    // length stays below 2^31 and the loop ends by the fifth byte.
    for (int shift = 0;; shift += 7) {
      uint8_t b = Byte();
      // The fifth byte may carry only the top bits and no continuation.
      if (shift == 28 && (b & 0xF8)) Fail("text length out of range");
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    if (length > kMaxStringBytes) Fail("text of " + std::to_string(length) + " bytes is too long");
    // Checked before the copy; substr alone would quietly return a shorter text.
    if (length > in_.size() - pos_) Fail("truncated text");
    std::string s(in_.substr(pos_, length));
    pos_ += length;
    return s;
  }

  // Libraries, the class object and texts share one id space. The id is entered without a text, so
  // a reference to a library or class is refused; ReadValue fills in the text for text ids.
  int32_t NewId() {
    int32_t id = Int32();
    if (id == 0) Fail("object id 0");
    if (!ids_.insert({id, std::nullopt}).second) Fail("object id " + std::to_string(id) + " used twice");
    return id;
  }

  void ReadLibrary() {
    if (libraries_.size() >= kMaxLibraries) Fail("too many libraries");
    int32_t id = NewId();
    libraries_[id] = String();
  }

  ClassObject ReadClass(int32_t rootId) {
    int32_t id = NewId();
    if (id != rootId) Fail("class object is not the root object");
    std::string className = String();
    int32_t count = Int32();
    // Checked before the vectors are sized, so a false count cannot cause a large allocation.
    if (count < 0 || static_cast<size_t>(count) > kMaxMembers) Fail("member count " + std::to_string(count));
    std::vector<std::string> names(static_cast<size_t>(count));
    for (auto& n : names) n = String();
    // The type bytes of all members come first, and the extra byte that each primitive needs
    // follows after the last of them, so two loops are needed.
    std::vector<uint8_t> binaryTypes(names.size());
    for (auto& t : binaryTypes) t = Byte();
    std::vector<MemberKind> kinds;
    for (uint8_t t : binaryTypes) {
      if (t == static_cast<uint8_t>(BinaryType::String)) {
        kinds.push_back(MemberKind::String);
      } else if (t == static_cast<uint8_t>(BinaryType::Primitive)) {
        uint8_t p = Byte();
        if (p == static_cast<uint8_t>(PrimitiveType::Int32))
          kinds.push_back(MemberKind::Int32);
        else if (p == static_cast<uint8_t>(PrimitiveType::Int64))
          kinds.push_back(MemberKind::Int64);
        else
          Fail("primitive type " + std::to_string(p) + " is not accepted");
      } else {
        Fail("member type " + std::to_string(t) + " is not accepted");
      }
    }
    int32_t libraryId = Int32();
    auto lib = libraries_.find(libraryId);
    if (lib == libraries_.end()) Fail("class refers to unknown library " + std::to_string(libraryId));

    // Must come before the values: it proves that names and kinds fit the shape, so SlotOf below
    // finds every name.
    const ClassShape* shape = Match(className, lib->second, names, kinds);
    ClassObject object{shape, std::vector<Value>(shape->members.size())};
    for (size_t i = 0; i < names.size(); ++i) {
      // Values arrive in the stream's order but are stored in the shape's. With a shape of A, B
      // and a stream of B, A, the first value goes to slot 1.
      size_t slot = SlotOf(*shape, names[i]);
      object.values[slot] = ReadValue(kinds[i]);
    }
    return object;
  }

  const ClassShape* Match(const std::string& className, const std::string& library,
                          const std::vector<std::string>& names, const std::vector<MemberKind>& kinds) const {
    for (const ClassShape* shape : options_.classes) {
      if (shape->className != className || SimpleName(shape->libraryName) != SimpleName(library)) continue;
      // Once class and library names match, a difference in members refuses the stream; later
      // entries of the list are not tried.
      if (names.size() != shape->members.size()) Fail("class " + className + " has " + std::to_string(names.size()) + " members");
      // Equal counts, known names and no repeats together mean that each member of the shape is
      // present exactly once.
      std::vector<bool> seen(names.size());
      for (size_t i = 0; i < names.size(); ++i) {
        size_t slot = SlotOf(*shape, names[i]);
        if (seen[slot]) Fail("member " + names[i] + " appears twice");
        seen[slot] = true;
        if (shape->members[slot].kind != kinds[i]) Fail("member " + names[i] + " has another type");
      }
      return shape;
    }
    Fail("class '" + className + "' of '" + library + "' is not accepted");
  }

  size_t SlotOf(const ClassShape& shape, const std::string& name) const {
    for (size_t i = 0; i < shape.members.size(); ++i)
      if (shape.members[i].name == name) return i;
    Fail("unknown member '" + name + "'");
  }

  Value ReadValue(MemberKind kind) {
    // Integers stand in the stream without a record byte; only texts are introduced by one.
    if (kind == MemberKind::Int32) return Int32();
    if (kind == MemberKind::Int64) return Int64();
    auto type = static_cast<RecordType>(Byte());
    switch (type) {
      case RecordType::ObjectNull:
        return std::monostate{};
      case RecordType::BinaryObjectString: {
        int32_t id = NewId();
        std::string s = String();
        ids_[id] = s;
        return s;
      }
      case RecordType::MemberReference: {
        // A standard writer writes a text at its first use, so a
        // reference can only point back.
        int32_t ref = Int32();
        auto it = ids_.find(ref);
        // Fails both for an id not seen yet and for one that belongs to a library or class.
        if (it == ids_.end() || !it->second) Fail("reference to unknown text " + std::to_string(ref));
        return *it->second;
      }
      default:
        Fail("record type " + std::to_string(static_cast<int>(type)) + " is not accepted as a text member");
    }
  }

  std::string_view in_;
  // A reference, as in_ is a view: both must outlive the parser, which Read ensures by finishing
  // within one expression.
  const ReadOptions& options_;
  size_t pos_ = 0;
  std::map<int32_t, std::string> libraries_;
  std::map<int32_t, std::optional<std::string>> ids_;  // texts by id; libraries and classes hold nothing
};

}  // namespace

Root Read(std::string_view bytes, const ReadOptions& options) { return Parser(bytes, options).Run(); }

// With no class allowed, Read returns a text or throws, so the get always finds a string.
std::string ReadString(std::string_view bytes) { return std::get<std::string>(Read(bytes, {{}, true})); }

}  // namespace nrbf
