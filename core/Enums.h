#pragma once

namespace standardmodules::Utils {

struct Enums {
  // Outcome of an asynchronous step.
  enum class State { Fail = -1, Pending = 0, Success = 1 };
};

}  // namespace standardmodules::Utils
