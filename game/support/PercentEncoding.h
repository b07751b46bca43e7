#pragma once
#include <string>
#include <string_view>

// Percent-encodes every byte but ASCII letters, digits and the given marks.
std::string PercentEncode(std::string_view text, std::string_view keptMarks);
