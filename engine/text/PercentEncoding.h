#pragma once
#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte but ASCII letters, digits and the given marks.
std::string PercentEncode(std::string_view text, std::string_view keptMarks);

// The engine's URL escaping of one component: only the unreserved marks
// "-._~" stay, so "=", "&", "?" and "#" become part of the value.
std::string EscapeURL(std::string_view text);

}  // namespace engine
