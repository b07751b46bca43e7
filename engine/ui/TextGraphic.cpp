/*
 * Turns a widget's string and settings into a cached layout, then into screen glyphs. Settings are
 * rebuilt for each query and passed to the cache with the text. One cache measures the text
 * unwrapped at the set size, which decides the fitted size; the other lays it out in the rectangle
 * at that fitted size.
 */
#include "engine/ui/TextGraphic.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiRenderList.h"

namespace engine {

TextSettings TextGraphic::FullSettings() const {
  TextSettings s = Settings();
  s.fontSize = fontSize_;
  s.color = color();  // tags may colour runs otherwise
  s.alignment = alignment_;
  s.lineSpacing = lineSpacing_;
  return s;
}

void TextGraphic::FitToWidth(float width, float minSize) {
  fitWidth_ = width;
  fitMinSize_ = minSize;
}

float TextGraphic::UnwrappedWidth() {
  TextSettings s = FullSettings();
  s.wrap = false;
  return unwrapped_.Get(DisplayedText(), s, {0, 0}).width;
}

// Widths grow with the size, so one measure at the set size finds the fit.
float TextGraphic::shownFontSize() {
  if (fitWidth_ <= 0) return fontSize_;
  float wide = UnwrappedWidth();
  if (wide <= fitWidth_) return fontSize_;
  // Size 20 with a fit width of 100 and a measured 130 gives 15.38, floored to 15. The minimum
  // wins over a smaller result, even if the text then stays too wide.
  return std::max(fitMinSize_, std::floor(fontSize_ * fitWidth_ / wide));
}

const TextLayoutResult& TextGraphic::layout() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  TextSettings s = FullSettings();
  s.fontSize = shownFontSize();
  return layout_.Get(DisplayedText(), s, {r.width, r.height});
}

float TextGraphic::preferredWidth() { return UnwrappedWidth() * shownFontSize() / fontSize_; }

float TextGraphic::preferredHeight() { return layout().height; }

void TextGraphic::FillDrawItem(UiDrawItem& item) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const TextLayoutResult& l = layout();
  Rect r = rt->rect();
  Vector3 origin = rt->TransformPoint({r.x, r.y, 0});
  float scale = rt->lossyScale().x;
  item.text = PlaceGlyphs(l, origin, scale);
}

}  // namespace engine
