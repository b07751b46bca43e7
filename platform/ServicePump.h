#pragma once
#include <functional>

namespace platform {

// Delivers the stand-in services' results on the main thread, at the start of
// a later frame, once the engine clock has passed their latency. Results are
// never delivered in the frame that asked for them, as the real services'
// callbacks never arrive synchronously.
class ServicePump {
 public:
  static void After(double seconds, std::function<void()> work);
  // Drops every pending delivery (a fresh engine in tests, or shutdown).
  static void Clear();
  static size_t PendingCount();
};

}  // namespace platform
