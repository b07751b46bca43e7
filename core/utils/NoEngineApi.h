#pragma once

namespace StandardModules::Attributes {

// Marks code that makes no engine calls, so it may run off the main thread.
struct NoEngineApi {};

}  // namespace StandardModules::Attributes
