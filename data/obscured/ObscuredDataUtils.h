#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/JsonMapper.h"
#include "platform/obscured/ObscuredTypes.h"

namespace StandardModules::Scripts {

// JSON of the framework's records, hidden values written and read as plain
// values, and small operations on hidden values.
class ObscuredDataUtils {
 public:
  // `data` itself when it is a text; otherwise compact JSON without its
  // null members (members at their defaults are written). Absent data is
  // "null". Errors are thrown.
  template <class T>
  static std::string GetJson(const T& data) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
      return std::string(std::string_view(data));
    else
      return jsonmap::SerializeObject(data, GetJsonSettings());
  }
  static std::string GetJson(std::nullptr_t) { return "null"; }

  // A record read from JSON; nothing for the JSON null. With `catchErrors`
  // a member that cannot be read is skipped and reading goes on; the
  // skipped members are reported together, each as
  // "_<message> for: <member path>". Without, a JSON null leaves its member
  // as it is and the first error is thrown.
  template <class T>
  static std::optional<T> FromJson(std::string_view jsonString, bool catchErrors);

  // Plain sum from 0, wrapping at 32 bits.
  static ObscuredTypes::ObscuredInt Sum(std::span<const ObscuredTypes::ObscuredInt> values);
  // Ordinal search in the plain text.
  static bool Contains(const ObscuredTypes::ObscuredString& value, std::string_view other);
  // Digits in groups of three with a space between groups ("1 234 567");
  // zero gives the empty text, as the pattern "#,#" prints no digit for it.
  static std::string SpaceFormatString(const ObscuredTypes::ObscuredInt& number);

  static jsonmap::JsonSettings GetJsonSettings();
  // The settings of FromJson; with `collected`, errors are gathered there.
  static jsonmap::JsonSettings FromJsonSettings(std::string* collected);
  // Hands a gathered error text to the crash log.
  static void ReportCollected(const std::string& collected);
};

template <class T>
std::optional<T> ObscuredDataUtils::FromJson(std::string_view jsonString, bool catchErrors) {
  std::string collected;
  jsonmap::JsonSerializer serializer(FromJsonSettings(catchErrors ? &collected : nullptr));
  std::optional<T> result;
  try {
    jsonmap::Json document = jsonmap::Parse(jsonString);
    if (!document.is_null()) {
      result.emplace();
      serializer.ReadGuarded(document, *result, "");
    }
  } catch (const jsonmap::JsonError& e) {
    if (!catchErrors) throw;
    serializer.Settings().error(e);
  }
  ReportCollected(collected);
  return result;
}

}  // namespace StandardModules::Scripts
