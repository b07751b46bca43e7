#include "engine/ui/TextGraphic.h"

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

const TextLayoutResult& TextGraphic::layout() {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  return layout_.Get(DisplayedText(), FullSettings(), {r.width, r.height});
}

float TextGraphic::preferredWidth() {
  TextSettings s = FullSettings();
  s.wrap = false;
  return unwrapped_.Get(DisplayedText(), s, {0, 0}).width;
}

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
