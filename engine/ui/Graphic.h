#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/assets/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
struct UiDrawItem;

// Something drawn on a canvas, in hierarchy order (later on top). A
// raycast target takes pointer presses within its rectangle.
class Graphic : public Behaviour {
 public:
  Graphic();

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  // Set by a selectable's state (pressed, disabled); multiplies the colour.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }
  Canvas* canvas() const;

  // Whether a screen point inside the rectangle hits; all of it by default.
  virtual bool Raycast(Vector2 /*screenPoint*/) { return true; }
  // Adds what this kind draws (sprite, fill, glyphs) to its draw item.
  virtual void FillDrawItem(UiDrawItem& /*item*/) {}
  // Sizes for layout groups; -1 when this graphic has no say.
  virtual float preferredWidth() { return -1; }
  virtual float preferredHeight() { return -1; }

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine
