#pragma once
#include <string>
#include <string_view>

// The SHA-256 digest of the bytes as 64 upper-case hexadecimal digits; the
// empty text for empty input, as the shipped digest lists expect.
std::string Sha256UpperHex(std::string_view bytes);
