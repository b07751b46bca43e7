#pragma once
#include <stdexcept>
#include <string>

namespace platform::net {

// A network call that failed: name resolution, a refused or broken
// connection, a send or receive error, a network switched off.
struct NetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A network call that ran out of its time.
struct NetTimeout : NetError {
  using NetError::NetError;
};

}  // namespace platform::net
