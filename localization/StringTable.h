#pragma once
#include <map>
#include <optional>
#include <string>

namespace Localization {

// One XML string table: the root's "string" children, each with the key in
// "name" and the text in "text".
class StringTable {
 public:
  // Throws std::runtime_error when the text is not such a document.
  static StringTable Parse(const std::string& xml);
  // The shipped English table ("Localization/strings-EN"), read once; empty
  // when it is missing or unreadable (logged).
  static const StringTable& English();

  std::optional<std::string> Lookup(const std::string& key) const;

 private:
  std::map<std::string, std::string> texts_;
};

}  // namespace Localization
