/*
 * Translates the text's font, style and overflow choices into layout settings; the combined style
 * sets both bold and italic.
 */
#include "engine/ui/Text.h"

namespace engine {

TextSettings Text::Settings() const {
  TextSettings s;
  s.font = font_;
  s.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  s.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  s.richText = supportRichText;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  return s;
}

}  // namespace engine
