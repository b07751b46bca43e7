/*
 * Adds a font, a style, a rich-text flag and a wrap mode to the shared text widget and hands them
 * to the layout through Settings(); the base class then sets size, colour, alignment and line
 * spacing itself.
 */
#pragma once
#include <memory>

#include "engine/text/Font.h"
#include "engine/ui/TextGraphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };

// The plain UI text: a font, a style, optional rich-text tags.
class Text : public TextGraphic {
 public:
  Text() : TextGraphic(14) { setColor({50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}); }

  const std::shared_ptr<Font>& font() const { return font_; }
  // Null selects the default font instead of clearing the current one.
  void setFont(std::shared_ptr<Font> f) { font_ = f ? std::move(f) : Font::Default(); }
  FontStyle fontStyle() const { return fontStyle_; }
  void setFontStyle(FontStyle s) { fontStyle_ = s; }
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

 protected:
  TextSettings Settings() const override;

 private:
  std::shared_ptr<Font> font_ = Font::Default();
  FontStyle fontStyle_ = FontStyle::Normal;
};

}  // namespace engine
