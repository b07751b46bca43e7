/*
 * Turns a rich-text font asset and style bits into layout settings, and applies the case styles to
 * the text itself before layout.
 */
#include "engine/ui/RichText.h"

#include "engine/text/Utf8.h"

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

// Copies the text piece by piece, changing case only between tags: upper case turns "a<b>c" into
// "A<b>C". Upper case wins when both bits are set.
std::string ApplyCaseStyle(std::string t, FontStyles style) {
  bool upper = HasStyle(style, FontStyles::UpperCase);
  bool lower = HasStyle(style, FontStyles::LowerCase);
  if (!upper && !lower) return t;
  // Tag names and colours are left alone.
  std::string out;
  size_t i = 0;
  while (i < t.size()) {
    size_t tag = t.find('<', i);
    std::string plain = t.substr(i, tag == std::string::npos ? std::string::npos : tag - i);
    out += upper ? ToUpper(plain) : ToLower(plain);
    if (tag == std::string::npos) break;
    size_t close = t.find('>', tag);
    // An unclosed tag runs to the end of the text and is copied unchanged, which also ends the
    // loop.
    if (close == std::string::npos) close = t.size() - 1;
    out.append(t, tag, close - tag + 1);
    i = close + 1;
  }
  return out;
}

TextSettings RichText::Settings() const { return RichTextSettings(font_, fontStyle_, richText, enableWordWrapping); }

std::string RichText::DisplayedText() const { return ApplyCaseStyle(text(), fontStyle_); }

}  // namespace engine
