#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonWriter.h"

namespace platform {

// A named text, integer or floating-point value: an analytics parameter, an
// entry of an event dictionary. In JSON a list of them is one object, in
// order, each type kept by the JSON number's form (a float always has a
// decimal point or an exponent; one that is not finite is null, read back as
// not a number).
struct NamedValue {
  using Value = std::variant<std::string, int64_t, double>;
  std::string name;
  Value value;
};
using NamedValues = std::vector<NamedValue>;

void WriteObject(JsonWriter& writer, const NamedValues& values);
NamedValues ReadObject(const nlohmann::ordered_json& object);

}  // namespace platform
