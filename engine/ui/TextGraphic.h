#pragma once
#include <string>

#include "engine/text/TextLayoutCache.h"
#include "engine/ui/Graphic.h"

namespace engine {

// What the UI's text widgets share: the string, size, alignment, wrapping,
// and a layout with true font metrics, cached until something changes.
class TextGraphic : public Graphic {
 public:
  virtual std::string text() const { return text_; }
  virtual void setText(const std::string& t) { text_ = t; }
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s > 0 ? s : 1; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void setLineSpacing(float s) { lineSpacing_ = s; }

  // While the text on one line is wider than `width`, it is drawn in
  // smaller type, down to `minSize`, whatever text it is given later.
  void FitToWidth(float width, float minSize);
  // The size the text is drawn in.
  float shownFontSize();

  // The layout in the current rectangle.
  const TextLayoutResult& layout();
  // Widest line unwrapped (in the size it is drawn in); height wrapped at
  // the rectangle's width.
  float preferredWidth() override;
  float preferredHeight() override;
  void FillDrawItem(UiDrawItem& item) override;

 protected:
  explicit TextGraphic(float fontSize) : fontSize_(fontSize) {}
  // Font, style, rich text and wrapping of the concrete kind.
  virtual TextSettings Settings() const = 0;
  virtual std::string DisplayedText() const { return text(); }

 private:
  TextSettings FullSettings() const;
  float UnwrappedWidth();  // at the set size

  std::string text_;
  float fontSize_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  float fitWidth_ = 0, fitMinSize_ = 0;
  TextLayoutCache layout_, unwrapped_;  // in the rectangle; on one line
};

}  // namespace engine
