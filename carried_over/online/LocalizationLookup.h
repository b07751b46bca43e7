#pragma once
#include <optional>
#include <string>

// What the carried-over modules take from localization: whether it is on,
// a text of the general table, and the fallback language code.
namespace carried_over {

bool LocalizationActive();
std::optional<std::string> GeneralText(const std::string& key);
std::string DefaultLanguageCode();

}  // namespace carried_over
