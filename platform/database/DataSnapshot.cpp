/*
 * Steps through a snapshot's JSON value one level at a time and returns copies, so a child stays
 * usable after its parent is gone.
 */
#include "platform/database/DataSnapshot.h"

namespace platform {

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> children;
  if (!value_.is_object()) return children;
  for (auto it = value_.begin(); it != value_.end(); ++it) children.emplace_back(it.key(), it.value());
  return children;
}

DataSnapshot DataSnapshot::Child(const std::string& key) const {
  if (value_.is_object())
    if (auto it = value_.find(key); it != value_.end()) return DataSnapshot(key, *it);
  return DataSnapshot(key, nullptr);
}

}  // namespace platform
