/*
 * Supplies the JSON settings behind the header's GetJson and FromJson templates, and plain-value
 * operations on hidden numbers and texts. Both settings carry an ObscuredDataConverter, so hidden
 * values pass through JSON as plain ones. FromJson gathers errors through the handler set here and
 * then passes the text to ReportCollected.
 */
#include "data/obscured/ObscuredDataUtils.h"

#include <memory>

#include "data/CaughtError.h"
#include "data/obscured/ObscuredDataConverter.h"

namespace StandardModules::Scripts {

using ObscuredTypes::ObscuredInt;

jsonmap::JsonSettings ObscuredDataUtils::GetJsonSettings() {
  jsonmap::JsonSettings settings;
  settings.nullValueHandling = jsonmap::NullValueHandling::Ignore;
  settings.converters.push_back(std::make_shared<ObscuredDataConverter>());
  return settings;
}

jsonmap::JsonSettings ObscuredDataUtils::FromJsonSettings(std::string* collected) {
  jsonmap::JsonSettings settings;
  settings.converters.push_back(std::make_shared<ObscuredDataConverter>());
  // The handler keeps the raw pointer, so the string must outlive the serializer that holds these
  // settings. FromJson declares its string first for that reason.
  if (collected)
    settings.error = [collected](const jsonmap::JsonError& e) { *collected += "_" + e.Message() + " for: " + e.Path(); };
  else
    settings.nullValueHandling = jsonmap::NullValueHandling::Ignore;
  return settings;
}

void ObscuredDataUtils::ReportCollected(const std::string& collected) {
  if (!collected.empty()) ReportCaughtError(collected);
}

ObscuredInt ObscuredDataUtils::Sum(std::span<const ObscuredInt> values) {
  // Unsigned, because signed overflow is undefined: 2147483647 + 1 wraps and comes back as
  // -2147483648.
  uint32_t sum = 0;
  for (const ObscuredInt& v : values) sum += static_cast<uint32_t>(v.Get());
  return static_cast<int32_t>(sum);
}

bool ObscuredDataUtils::Contains(const ObscuredTypes::ObscuredString& value, std::string_view other) {
  return value.Get().find(other) != std::string::npos;
}

std::string ObscuredDataUtils::SpaceFormatString(const ObscuredInt& number) {
  // 64 bits wide, so that -2147483648 can be negated.
  int64_t value = number.Get();
  if (value == 0) return "";
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A space goes in where the digits left are a multiple of three: 1234567 gets one with 6 and
    // one with 3 left. The test for i > 0 keeps 123 from starting with a space.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

}  // namespace StandardModules::Scripts
