/*
 * Splits slash-separated text into checked keys and joins them again; Parse is simply Child
 * applied to the root, and Child extends a copy.
 */
#include "platform/database/DatabasePath.h"

#include "platform/database/DatabaseError.h"

namespace platform {

bool DatabasePath::IsValidKey(const std::string& key) {
  if (key.empty() || key.size() > 768) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and fail the
  // control-character test.
  for (unsigned char c : key)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') return false;
  return true;
}

DatabasePath DatabasePath::Parse(const std::string& text) { return DatabasePath().Child(text); }

DatabasePath DatabasePath::Child(const std::string& path) const {
  DatabasePath child = *this;
  size_t start = 0;
  // Each round takes one part, and start passes the size after the last: "/a//b" yields "a" and
  // "b".
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    // Leading, trailing and doubled slashes name nothing.
    if (!part.empty()) {
      if (!IsValidKey(part)) throw DatabaseError("invalid database key \"" + part + "\"");
      child.parts_.push_back(std::move(part));
    }
    start = slash + 1;
  }
  return child;
}

std::string DatabasePath::ToString() const {
  if (parts_.empty()) return "/";
  std::string text;
  for (const auto& p : parts_) text += (text.empty() ? "" : "/") + p;
  return text;
}

}  // namespace platform
