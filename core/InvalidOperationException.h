#pragma once
#include <stdexcept>

// A call that is not valid in the object's current state, such as taking
// from an empty queue.
struct InvalidOperationException : std::logic_error {
  using std::logic_error::logic_error;
};
