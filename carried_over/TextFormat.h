#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Numbers and lists as the carried-over modules write and read them: the
// invariant culture (a point as the decimal separator), "True"/"False", and
// lists split at one separator. Readers refuse what is not wholly a number.
namespace carried_over {

std::string FloatText(float value);  // shortest text that reads back the same
std::string BoolText(bool value);
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);  // finite values only

// Every piece between separators, empty ones included ("" gives one empty piece).
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
// The text before the first `separator` (all of it when there is none).
std::string_view Before(std::string_view text, char separator);

// A double's integer part as a 32-bit int, saturating (NaN gives 0).
int32_t TruncateToInt32(double value);

}  // namespace carried_over
