/*
 * Converts a list of named values to a JSON object and back, keeping their order and whether each
 * is a text, an integer or a double.
 */
#include "platform/NamedValue.h"

#include <limits>

namespace platform {

void WriteObject(JsonWriter& w, const NamedValues& values) {
  w.BeginObject();
  for (const NamedValue& v : values) {
    w.Key(v.name);
    if (auto* text = std::get_if<std::string>(&v.value))
      w.String(*text);
    else if (auto* number = std::get_if<int64_t>(&v.value))
      w.Int(*number);
    else
      w.Double(std::get<double>(v.value));
  }
  w.EndObject();
}

NamedValues ReadObject(const nlohmann::ordered_json& object) {
  NamedValues out;
  for (auto& [name, value] : object.items()) {
    // Infinities were written as null too, so they come back as NaN. Integers are tested before
    // numbers because is_number() also accepts them; a boolean, array or object makes
    // get<std::string>() throw.
    if (value.is_null())  // a number that was not finite
      out.push_back({name, std::numeric_limits<double>::quiet_NaN()});
    else if (value.is_number_integer())
      out.push_back({name, value.get<int64_t>()});
    else if (value.is_number())
      out.push_back({name, value.get<double>()});
    else
      out.push_back({name, value.get<std::string>()});
  }
  return out;
}

}  // namespace platform
