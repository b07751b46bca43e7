#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/json/JsonMapper.h"

namespace VxFiles {

// The shipped digest list of text resources, "Data/SumsObjs" (a JSON file
// of these members).
struct CheckerSums {
  std::string objectName = "CheckerFiles";
  // SHA-256 digests, 64 upper-case hexadecimal digits each.
  std::optional<std::vector<std::string>> filesSums;

  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("objectName", &CheckerSums::objectName),
                      jsonmap::member("filesSums", &CheckerSums::filesSums)};
  }

  // Throws jsonmap::JsonError for anything but such a JSON object.
  static CheckerSums Parse(std::string_view json);
  // The shipped list; none when it is missing or unreadable.
  static std::shared_ptr<CheckerSums> Load();
};

}  // namespace VxFiles
