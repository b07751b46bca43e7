#pragma once
#include <string>

namespace engine {

// Text is UTF-8 everywhere; layout works on code points. Bytes that are not
// valid UTF-8 decode to U+FFFD, so damaged text still lays out.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);
size_t Utf8Length(const std::string& text);

// Simple case mapping of the Latin, Greek and Cyrillic letters (one
// character for one, as invariant-culture case conversion does: "ß" stays).
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
std::string ToUpper(const std::string& text);
std::string ToLower(const std::string& text);

}  // namespace engine
