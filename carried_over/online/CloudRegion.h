#pragma once
#include <optional>
#include <string>
#include <vector>

namespace StandardModule {

// The multiplayer service's regions and their display names.
class CloudRegion {
 public:
  struct Row {
    const char* code;  // nullptr: the "Automatic" row
    const char* englishName;
    const char* key;  // in the general string table
  };
  // Every named region, then "Automatic".
  static const std::vector<Row>& Rows();

  // The region's name ("/*" removed from the code, exact match, else
  // "Automatic"): the localized text of its key when localization is on
  // (nothing when the table lacks it), else the English name.
  static std::optional<std::string> GetNameForRegionCode(const std::optional<std::string>& code);
  // The text before the first '/'.
  static std::string GetPunRegionName(const std::string& region);
};

}  // namespace StandardModule
