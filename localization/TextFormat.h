#pragma once
#include <string>
#include <vector>

namespace Localization {

// Composite formatting: "{i}" takes values[i], "{{" and "}}" are braces. A
// placeholder without a value, or anything else in braces, stays as it is.
std::string FormatText(const std::string& format, const std::vector<std::string>& values);

}  // namespace Localization
