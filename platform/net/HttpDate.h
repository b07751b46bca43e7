#pragma once
#include <optional>
#include <string_view>

#include "engine/DateTime.h"

namespace platform::net {

// An HTTP date as a UTC instant: the standard form "Sun, 06 Nov 1994 08:49:37
// GMT", and the two obsolete forms a recipient must still take ("Sunday,
// 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994"). "UTC" is taken for
// "GMT". Nothing for any other text or a date that does not exist.
std::optional<engine::DateTime> ParseHttpDate(std::string_view text);

}  // namespace platform::net
