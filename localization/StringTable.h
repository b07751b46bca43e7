#pragma once
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Localization {

// A fault in a table file: the reading stopped there.
class StringTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One XML string table: the root's "string" children, each with the key in
// "name" and the text in "text". Read with pugixml, which takes no DTD and
// expands no entity beyond the five predefined ones.
class StringTable {
 public:
  using Entries = std::unordered_map<std::string, std::string>;
  // A table of every text of a language fits well within this.
  static constexpr size_t kMaxBytes = size_t{4} << 20;

  // Adds the entries to `into` in document order and throws
  // StringTableError at the first fault (a document that is not well-formed
  // or too large or deep, an entry without "name" or "text", a key given
  // twice); the entries read before the fault stay in `into`.
  static void Read(const std::string& xml, Entries& into);
  // The whole table; throws StringTableError at any fault.
  static StringTable Parse(const std::string& xml);

  std::optional<std::string> Lookup(const std::string& key) const;
  const Entries& entries() const { return texts_; }

 private:
  Entries texts_;
};

}  // namespace Localization
