#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// One node as a read found it: its key, its value (null when nothing is
// stored there; a number for a counter; an object of the children for a
// node) and its children in key order.
class DataSnapshot {
 public:
  DataSnapshot() = default;
  DataSnapshot(std::string key, nlohmann::json value) : key_(std::move(key)), value_(std::move(value)) {}

  const std::string& Key() const { return key_; }
  const nlohmann::json& Value() const { return value_; }
  bool Exists() const { return !value_.is_null(); }
  bool HasChildren() const { return value_.is_object() && !value_.empty(); }
  std::vector<DataSnapshot> Children() const;
  // The child of that key; a snapshot that does not exist when there is none.
  DataSnapshot Child(const std::string& key) const;

 private:
  std::string key_;
  nlohmann::json value_;
};

}  // namespace platform
