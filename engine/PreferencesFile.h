#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::PreferencesFile {

// A larger preferences file is set aside as damaged, and a change that
// would make the file larger is refused, so it is never written.
inline constexpr size_t kMaxBytes = size_t{2} << 20;

// The values of a preferences file: a JSON object of numbers and texts that
// Text writes within the cap. Throws DocumentError for anything else.
nlohmann::json Parse(std::string_view text);
std::string Text(const nlohmann::json& values);

// What Text writes at most: for no values, for each member more, in all.
inline constexpr size_t kEmptyBytes = 2;
size_t MemberBytes(const std::string& key, const nlohmann::json& value);
size_t Bytes(const nlohmann::json& values);

}  // namespace engine::PreferencesFile
