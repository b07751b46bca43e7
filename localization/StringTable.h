#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace Localization {

// One XML string table: the root's "string" children, each with the key in
// "name" and the text in "text".
class StringTable {
 public:
  // A table of every text of a language fits well within this.
  static constexpr size_t kMaxBytes = size_t{4} << 20;
  // Throws std::runtime_error when the text is not such a document (or is
  // larger or deeper than a table may be).
  static StringTable Parse(const std::string& xml);
  // The shipped English table ("Localization/strings-EN"), read once; empty
  // when it is missing or unreadable (logged).
  static const StringTable& English();

  std::optional<std::string> Lookup(const std::string& key) const;

 private:
  std::map<std::string, std::string> texts_;
};

}  // namespace Localization
