#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// A database operation that could not be done: no connection, a refused
// path, a busy or failing server. The task of the operation ends faulted.
struct DatabaseError : std::runtime_error {
  explicit DatabaseError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace platform
