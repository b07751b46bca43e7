#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRenderList.h"

namespace engine {

// A sprite (or a plain rectangle of its colour without one), optionally
// filled to a fraction: left to right, bottom to top, or around its centre.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  Type type() const { return type_; }
  void setType(Type t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);  // clamped to 0..1
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool on) { fillClockwise_ = on; }

  void FillDrawItem(UiDrawItem& item) override;
  // The sprite's size in pixels.
  float preferredWidth() override { return sprite_ ? sprite_->rect.width : 0; }
  float preferredHeight() override { return sprite_ ? sprite_->rect.height : 0; }
  void SetNativeSize();

 private:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

// A whole texture, drawn as it is (a replay frame, a photo).
class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture2D> texture;
  void FillDrawItem(UiDrawItem& item) override { item.texture = texture; }
};

}  // namespace engine
