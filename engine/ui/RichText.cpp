#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

TextSettings RichTextSettings(const std::shared_ptr<FontAsset>& font, FontStyles style, bool richText, bool wrap) {
  TextSettings s;
  s.font = font ? font->font : nullptr;
  s.bold = HasStyle(style, FontStyles::Bold);
  s.italic = HasStyle(style, FontStyles::Italic);
  s.richText = richText;
  s.wrap = wrap;
  return s;
}

std::string ApplyCaseStyle(std::string t, FontStyles style) {
  bool upper = HasStyle(style, FontStyles::UpperCase);
  bool lower = HasStyle(style, FontStyles::LowerCase);
  if (!upper && !lower) return t;
  // Tag names and colours are left alone.
  bool inTag = false;
  for (char& c : t) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                                 : std::tolower(static_cast<unsigned char>(c)));
  }
  return t;
}

TextSettings RichText::Settings() const { return RichTextSettings(font_, fontStyle_, richText, enableWordWrapping); }

std::string RichText::DisplayedText() const { return ApplyCaseStyle(text(), fontStyle_); }

}  // namespace engine
