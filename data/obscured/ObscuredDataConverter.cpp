/*
 * Converts between hidden values and plain JSON for a serializer. CanConvert tells which types are
 * handled, WriteJson stores the plain value, and ReadJson picks one of the To... helpers by the
 * target type. The helpers accept booleans, numbers and texts, and throw through Fail when a value
 * does not fit. ReadJson thus has three outcomes: true for a value stored, false for a token or
 * type it does not take, and an exception for a value that cannot be converted.
 */
#include "data/obscured/ObscuredDataConverter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/obscured/ObscuredTypes.h"

namespace StandardModules::Scripts {
namespace {

using namespace ObscuredTypes;
using jsonmap::Json;

// For a text of nothing but spaces the first search stops at the end and the second at the
// beginning, so `first` is not before `last` and the result is empty.
std::string Trimmed(const std::string& text) {
  // The parameter is unsigned char because std::isspace is undefined for negative values, which a
  // plain char can have.
  auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
  auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
  return first < last ? std::string(first, last) : std::string();
}

// Being noreturn lets ToBoolean end with a call to it and no return statement.
[[noreturn]] void Fail(const Json& token, const char* kind) {
  throw std::invalid_argument("Could not convert " + jsonmap::Dump(token) + " to " + kind + ".");
}

double ParseNumber(const Json& token) {
  std::string text = Trimmed(token.get<std::string>());
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole trimmed text: " 1.5 " gives 1.5, but "1,5" stops at the comma
  // and fails. from_chars ignores the locale and takes no leading plus sign.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) Fail(token, "a number");
  return value;
}

int32_t ToInt32(const Json& token) {
  if (token.is_boolean()) return token.get<bool>() ? 1 : 0;
  if (token.is_number_integer() || token.is_number_unsigned()) {
    // Unsigned values are compared as uint64_t: 18446744073709551615 read as int64_t would become
    // -1 and pass the range test.
    bool fits = token.is_number_unsigned() ? token.get<uint64_t>() <= std::numeric_limits<int32_t>::max()
                                           : token.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                 token.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) Fail(token, "Int32 (out of range)");
    return static_cast<int32_t>(token.get<int64_t>());
  }
  if (token.is_string()) {
    std::string text = Trimmed(token.get<std::string>());
    int32_t value = 0;
    // Texts are read as whole numbers and not rounded: "2.5" fails here, while the JSON number 2.5
    // goes on to the rounding below.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) Fail(token, "Int32");
    return value;
  }
  // 2.5 gives 2 and 3.5 gives 4, in the default rounding mode.
  double rounded = std::nearbyint(token.get<double>());  // halves to even
  // Tested after rounding, so 2147483647.4 still fits and 2147483647.5 does not. The negated form
  // also catches NaN, for which both comparisons are false. The cast below is undefined for values
  // outside the range.
  if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
    Fail(token, "Int32 (out of range)");
  return static_cast<int32_t>(rounded);
}

// Any number but zero is true, so 0.5 is too. Texts are compared without case or outer spaces: "
// TRUE " is true, while "1" as a text fails.
bool ToBoolean(const Json& token) {
  if (token.is_boolean()) return token.get<bool>();
  if (token.is_number()) return token.get<double>() != 0;
  std::string text = Trimmed(token.get<std::string>());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  Fail(token, "Boolean");
}

float ToSingle(const Json& token) {
  if (token.is_boolean()) return token.get<bool>() ? 1.0f : 0.0f;
  return jsonmap::ToFloat(token.is_string() ? ParseNumber(token) : token.get<double>());
}

// Texts are kept as they are, untrimmed. Booleans become "True" or "False", not JSON's lower-case
// words, and a number becomes its JSON form, so 12 gives "12".
std::string ToText(const Json& token) {
  if (token.is_string()) return token.get<std::string>();
  if (token.is_boolean()) return token.get<bool>() ? "True" : "False";
  return jsonmap::Dump(token);
}

}  // namespace

ObscuredDataConverter::ObscuredDataConverter()
    : applicableTypes{typeid(ObscuredInt), typeid(ObscuredFloat), typeid(ObscuredBool), typeid(ObscuredString)} {}

bool ObscuredDataConverter::CanConvert(std::type_index objectType) const {
  return std::find(applicableTypes.begin(), applicableTypes.end(), objectType) != applicableTypes.end();
}

// `objectType` must be the real type behind `value`, since the casts rely on it. For a type other
// than the four, `writer` is left as it was.
void ObscuredDataConverter::WriteJson(Json& writer, const void* value, std::type_index objectType,
                                      const jsonmap::JsonSerializer&) const {
  if (objectType == typeid(ObscuredInt))
    writer = static_cast<const ObscuredInt*>(value)->Get();
  else if (objectType == typeid(ObscuredBool))
    writer = static_cast<const ObscuredBool*>(value)->Get();
  else if (objectType == typeid(ObscuredFloat))
    writer = static_cast<const ObscuredFloat*>(value)->Get();
  else if (objectType == typeid(ObscuredString))
    writer = static_cast<const ObscuredString*>(value)->Get();
}

bool ObscuredDataConverter::ReadJson(const Json& reader, std::type_index objectType, void* existingValue,
                                     const jsonmap::JsonSerializer&) const {
  // Null, arrays, objects and binary data are turned away before any helper runs, as the helpers
  // take whatever is neither boolean nor text for a number. The target keeps its value.
  if (!reader.is_primitive() || reader.is_null() || reader.is_binary()) return false;
  // The helper runs before the assignment, so a conversion that throws leaves the old value in
  // place.
  if (objectType == typeid(ObscuredInt))
    *static_cast<ObscuredInt*>(existingValue) = ToInt32(reader);
  else if (objectType == typeid(ObscuredBool))
    *static_cast<ObscuredBool*>(existingValue) = ToBoolean(reader);
  else if (objectType == typeid(ObscuredFloat))
    *static_cast<ObscuredFloat*>(existingValue) = ToSingle(reader);
  else if (objectType == typeid(ObscuredString))
    *static_cast<ObscuredString*>(existingValue) = ToText(reader);
  else
    return false;
  return true;
}

}  // namespace StandardModules::Scripts
