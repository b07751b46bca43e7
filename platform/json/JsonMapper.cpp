/*
 * Holds the parts of the JSON mapper that need no template: error paths, range-checked integers,
 * converter lookup, parsing and dumping. Text enters through Parse, the header's templates then
 * walk the document and call back into these helpers, and a value that does not fit surfaces as a
 * JsonError with its path.
 */
#include "platform/json/JsonMapper.h"

#include <cmath>

#include "engine/BoundedDocument.h"

namespace jsonmap {
namespace {

// Deeper than anything we store; what later walks a document recurses.
constexpr int kMaxDepth = 64;

}  // namespace

JsonError::JsonError(const std::string& message, std::string path)
    : std::runtime_error(path.empty() ? message : message + " Path '" + path + "'."),
      message_(message),
      path_(std::move(path)) {}

namespace detail {

std::string MemberPath(const std::string& parent, const char* name) {
  return parent.empty() ? std::string(name) : parent + "." + name;
}

std::string ElementPath(const std::string& parent, size_t index) {
  return parent + "[" + std::to_string(index) + "]";
}

JsonError Mismatch(const Json& token, const char* typeName, const std::string& path) {
  std::string shown = token.is_null() ? "{null}" : Dump(token);
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  return JsonError("Error converting value " + shown + " to " + typeName + ".", path);
}

// The caller casts the result back to its own type, so a uint64_t above the int64_t range passes
// through as the same bits.
int64_t ReadInteger(const Json& token, int64_t min, uint64_t max, const char* typeName,
                    const std::string& path) {
  if (token.is_number_unsigned()) {
    if (token.get<uint64_t>() > max) throw Mismatch(token, typeName, path);
    return static_cast<int64_t>(token.get<uint64_t>());
  }
  if (token.is_number_integer()) {
    int64_t v = token.get<int64_t>();
    if (v < min || (v > 0 && static_cast<uint64_t>(v) > max)) throw Mismatch(token, typeName, path);
    return v;
  }
  // A number with a fraction part of zero reads as that integer.
  if (token.is_number_float()) {
    constexpr double kTwoTo63 = 9223372036854775808.0;
    double v = token.get<double>();
    // The upper bound is strict because 2^63 itself does not fit int64_t. NaN fails the first
    // comparison; 3.0 gives 3, while 3.5 is refused.
    if (std::trunc(v) == v && v >= -kTwoTo63 && v < kTwoTo63) {
      auto i = static_cast<int64_t>(v);
      if (i >= min && (i <= 0 || static_cast<uint64_t>(i) <= max)) return i;
    }
  }
  throw Mismatch(token, typeName, path);
}

}  // namespace detail

float ToFloat(double value) {
  // Written as a negated <= so that NaN is refused too.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
    throw std::out_of_range("the number is out of range for a 32-bit float");
  return static_cast<float>(value);
}

// The first match in the settings' order wins, so a specific converter must stand before a general
// one.
const JsonConverter* JsonSerializer::ConverterFor(std::type_index type) const {
  for (const auto& converter : settings_.converters)
    if (converter && converter->CanConvert(type)) return converter.get();
  return nullptr;
}

bool JsonSerializer::ReadConverted(const JsonConverter& converter, const Json& token, std::type_index type,
                                   void* value, const std::string& path) const {
  try {
    return converter.ReadJson(token, type, value, *this);
  } catch (const JsonError&) {
    // Already has a path, perhaps that of a deeper value; wrapping it again would replace that
    // with the outer one.
    throw;
  } catch (const std::exception& e) {
    throw JsonError(e.what(), path);
  }
}

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Parse(std::string_view text) {
  try {
    // Only the depth is chosen here; the byte limit stays the parser's default.
    return engine::ParseJsonDocument(text, {engine::DocumentLimits{}.maxBytes, kMaxDepth});
  } catch (const engine::DocumentError& e) {
    throw JsonError(e.what(), "");
  }
}

}  // namespace jsonmap
