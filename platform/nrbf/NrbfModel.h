#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// The subset of the MS-NRBF object-stream format our stores use: one class
// object whose members are texts and 32/64-bit integers, or a root text.
namespace nrbf {

enum class MemberKind { String, Int32, Int64 };

struct MemberShape {
  std::string name;
  MemberKind kind;
};

// A class the stream may hold: also the reader's allow-list entry.
struct ClassShape {
  std::string className;
  std::string libraryName;  // full assembly name; the reader compares the simple name only
  std::vector<MemberShape> members;
};

// An absent text is std::monostate.
using Value = std::variant<std::monostate, std::string, int32_t, int64_t>;

struct ClassObject {
  const ClassShape* shape = nullptr;  // the allow-list entry it matched
  std::vector<Value> values;          // in the shape's member order
};

using Root = std::variant<std::string, ClassObject>;

// Any stream the reader refuses.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nrbf
