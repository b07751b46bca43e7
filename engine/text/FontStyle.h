#pragma once
#include <cstdint>

namespace engine {

// Style of the plain UI text.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Style bits of the rich-text component.
enum class FontStyles : uint32_t { Normal = 0, Bold = 1, Italic = 2, Underline = 4, LowerCase = 8, UpperCase = 16 };
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
  return static_cast<FontStyles>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b) {
  return static_cast<FontStyles>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr FontStyles operator~(FontStyles a) { return static_cast<FontStyles>(~static_cast<uint32_t>(a)); }
constexpr bool HasStyle(FontStyles set, FontStyles bit) { return (set & bit) != FontStyles::Normal; }

// Where text sits in its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

}  // namespace engine
