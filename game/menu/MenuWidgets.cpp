#include "game/menu/MenuWidgets.h"

#include "engine/GameObject.h"

namespace MenuWidgets {

engine::RectTransform* Place(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 offset,
                             engine::Vector2 size) {
  rect->setAnchorMin(anchor);
  rect->setAnchorMax(anchor);
  rect->setPivot({0.5f, 0.5f});
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(offset);
  return rect;
}

engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 offset, engine::Vector2 size, engine::Color color) {
  auto* rect = Place(engine::RectTransform::Create(name, parent), anchor, offset, size);
  rect->gameObject()->AddComponent<engine::Image>()->setColor(color);
  return rect;
}

engine::RectTransform* Cover(const std::string& name, engine::Transform* parent, engine::Color color) {
  auto* rect = engine::RectTransform::Create(name, parent);
  rect->Stretch();
  rect->gameObject()->AddComponent<engine::Image>()->setColor(color);
  return rect;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                    engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, engine::Color color) {
  auto* rect = Place(engine::RectTransform::Create(name, parent), anchor, offset, size);
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->setText(text);
  label->setFontSize(fontSize);
  label->setColor(color);
  label->setAlignment(engine::TextAnchor::MiddleCenter);
  label->setRaycastTarget(false);
  return label;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, engine::Color color,
                           std::function<void()> onClick, const engine::Object* owner, engine::Color labelColor) {
  auto* rect = Box(name, parent, anchor, offset, size, color);
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  button->targetGraphic = rect->gameObject()->GetComponent<engine::Image>();
  float fontSize = size.y * 0.42f;
  engine::Text* text = Label("Text", rect, label, fontSize, {0.5f, 0.5f}, {0, 0}, size, labelColor);
  text->setFontStyle(engine::FontStyle::Bold);
  // Long labels shrink to fit rather than spill over the edges.
  while (text->preferredWidth() > size.x - 16 && text->fontSize() > 12) text->setFontSize(text->fontSize() - 1);
  if (onClick) button->onClick.Add(std::move(onClick), owner);
  return button;
}

}  // namespace MenuWidgets
