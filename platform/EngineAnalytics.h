#pragma once
#include <string>
#include <vector>

#include "platform/CallLog.h"
#include "platform/NamedValue.h"

namespace platform {

// Stand-in for the engine's own analytics: custom events, each with a
// dictionary of values (texts, integers, floats) in the sender's order. Every
// call is kept in order (`Calls()`: "CustomEvent" with "name" and
// "dictionary").
class EngineAnalytics {
 public:
  struct Event {
    std::string name;
    nlohmann::ordered_json dictionary;
  };

  static void CustomEvent(const std::string& name, const NamedValues& dictionary);
  static std::vector<Event> Events();  // oldest first
  static CallLog& Calls();
  static void Reset();
};

}  // namespace platform
