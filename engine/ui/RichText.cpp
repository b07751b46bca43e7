#include "engine/ui/RichText.h"

#include <cctype>

namespace engine {

TextSettings RichText::Settings() const {
  TextSettings s;
  s.font = font_ ? font_->font : nullptr;
  s.bold = HasStyle(fontStyle_, FontStyles::Bold);
  s.italic = HasStyle(fontStyle_, FontStyles::Italic);
  s.richText = richText;
  s.wrap = enableWordWrapping;
  return s;
}

std::string RichText::DisplayedText() const {
  std::string t = text();
  bool upper = HasStyle(fontStyle_, FontStyles::UpperCase);
  bool lower = HasStyle(fontStyle_, FontStyles::LowerCase);
  if (!upper && !lower) return t;
  // ASCII only, and never inside tags, so tag names and colours survive.
  bool inTag = false;
  for (char& c : t) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                                 : std::tolower(static_cast<unsigned char>(c)));
  }
  return t;
}

}  // namespace engine
