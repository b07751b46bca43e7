#pragma once

namespace StandardModules::Attributes {

// Marks code that may be called from any thread.
struct Threadsafe {};

}  // namespace StandardModules::Attributes
