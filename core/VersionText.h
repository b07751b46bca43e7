#pragma once
#include <optional>
#include <string>

namespace StandardModule {

// The application's version text as a number in invariant notation ("1.5");
// nothing for texts such as "1.0.0".
std::optional<double> ParseVersionNumber(const std::string& version);

}  // namespace StandardModule
