/*
 * Builds UI pieces in code: create a rectangle, place it, then add components to its game object.
 * A button is made on top of a fill, so one image is both its colour and its press target.
 */
#include "engine/ui/UiBuild.h"

#include "engine/GameObject.h"

namespace engine::uibuild {

RectTransform* Anchored(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                        Vector2 size) {
  RectTransform* rect = RectTransform::Create(name, parent);
  // Both anchors on the same point make the size delta the full size: {200, 50} gives a 200 by 50
  // rectangle.
  rect->setAnchorMin(anchor);
  rect->setAnchorMax(anchor);
  rect->setPivot(pivot);
  rect->setAnchoredPosition(position);
  rect->setSizeDelta(size);
  return rect;
}

RectTransform* Stretched(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax) {
  RectTransform* rect = RectTransform::Create(name, parent);
  // Stretch() goes first so that the anchors given here have the last word.
  rect->Stretch();
  rect->setAnchorMin(anchorMin);
  rect->setAnchorMax(anchorMax);
  return rect;
}

Image* Fill(RectTransform* rect, Color color, bool raycastTarget) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->setColor(color);
  image->setRaycastTarget(raycastTarget);
  return image;
}

Button* MakeButton(RectTransform* rect, Color color, std::function<void()> onClick, const Object* owner) {
  Image* image = Fill(rect, color, true);
  auto* button = rect->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  if (onClick) button->onClick.Add(std::move(onClick), owner ? owner : button);
  return button;
}

void ShrinkToWidth(TextGraphic* text, float width, float minSize) { text->FitToWidth(width, minSize); }

}  // namespace engine::uibuild
