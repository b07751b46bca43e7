#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

// The small steps every screen built in code is made of: a rectangle placed on
// its parent, a fill, a label, a button.
namespace engine::uibuild {

// A rectangle pinned to the point `anchor` of its parent, with its own `pivot`
// at `position` from there.
RectTransform* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                        Vector2 size);
// A rectangle spanning the parent between two anchors (the whole parent by default).
RectTransform* Stretched(const std::string& name, Transform* parent, Vector2 anchorMin = {0, 0},
                         Vector2 anchorMax = {1, 1});
// A plain colour over the rectangle; it takes presses only when `raycastTarget`.
Image* Fill(RectTransform* rect, Color color, bool raycastTarget = false);
// A button over the rectangle's fill; its action is dropped with `owner` (the button itself when none).
Button* MakeButton(RectTransform* rect, Color color, std::function<void()> onClick,
                   const Object* owner = nullptr);
// Smaller type while the text is wider than `width`, down to `minSize`: the
// text keeps fitting as it changes (another language, a longer number).
void ShrinkToWidth(TextGraphic* text, float width, float minSize);

// A label's size, colour and alignment; never a press target.
template <class T>
T* Styled(T* label, float fontSize, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
  label->setFontSize(fontSize);
  label->setColor(color);
  label->setAlignment(alignment);
  label->setRaycastTarget(false);
  return label;
}

// A text of kind `T` (Text or RichText) over the rectangle, never a press target.
template <class T>
T* Label(RectTransform* rect, const std::string& text, float fontSize, Color color,
         TextAnchor alignment = TextAnchor::MiddleCenter) {
  T* label = rect->gameObject()->template AddComponent<T>();
  label->setText(text);
  return Styled(label, fontSize, color, alignment);
}

}  // namespace engine::uibuild
