#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/database/DatabasePath.h"

namespace platform {

// Handed the stored counter (none when nothing is stored) and returns the
// value to store in its place.
using TransactionHandler = std::function<int64_t(std::optional<int64_t> current)>;

// One kind of store behind the database client. Calls block and come from
// one worker at a time; each failure throws DatabaseError. Nodes hold
// counters: a read of a node gives an object of its counters (empty when the
// node does not exist), a read of a counter its value or null; only counters
// are written.
class DatabaseBackend {
 public:
  virtual ~DatabaseBackend() = default;
  virtual nlohmann::json Read(const DatabasePath& path) = 0;
  // One atomic read-modify-write of a counter, even against other processes
  // and clients of the same store; returns the stored value.
  virtual int64_t Transaction(const DatabasePath& path, const TransactionHandler& handler) = 0;
  // The store's own atomic add; returns the new value.
  virtual int64_t Increment(const DatabasePath& path, int64_t delta) = 0;
};

}  // namespace platform
