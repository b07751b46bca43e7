/*
 * Describes an image for drawing by copying its sprite and fill settings into a draw item.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

void Image::FillDrawItem(UiDrawItem& item) {
  item.sprite = sprite_;
  item.texture = sprite_ ? sprite_->texture : nullptr;
  item.filled = type_ == Type::Filled;
  item.fillMethod = fillMethod_;
  // A simple image reports a full fill, whatever fraction was set earlier.
  item.fillAmount = item.filled ? fillAmount_ : 1.0f;
  item.fillOrigin = fillOrigin_;
  item.fillClockwise = fillClockwise_;
}

void Image::SetNativeSize() {
  if (RectTransform* rt = rectTransform(); rt && sprite_) rt->setSizeDelta({sprite_->rect.width, sprite_->rect.height});
}

}  // namespace engine
