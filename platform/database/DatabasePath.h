#pragma once
#include <string>
#include <vector>

namespace platform {

// Where a value lives in the database: the root (no part), a node (one part)
// or one counter of a node (two parts). Parts are keys such as "7_2026" or
// "Costa Rica": not empty, at most 768 bytes, without control characters or
// any of / . # $ [ ].
class DatabasePath {
 public:
  DatabasePath() = default;
  // "a/b" with its parts checked; throws DatabaseError on a bad key.
  static DatabasePath Parse(const std::string& text);

  DatabasePath Child(const std::string& path) const;  // throws DatabaseError
  const std::vector<std::string>& parts() const { return parts_; }
  size_t depth() const { return parts_.size(); }
  // The last part; empty for the root.
  std::string key() const { return parts_.empty() ? std::string() : parts_.back(); }
  std::string ToString() const;  // "a/b"; "/" for the root

  static bool IsValidKey(const std::string& key);

 private:
  std::vector<std::string> parts_;
};

}  // namespace platform
