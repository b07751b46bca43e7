#include "game/menu/MenuWidgets.h"

#include "engine/GameObject.h"
#include "engine/ui/UiBuild.h"

namespace MenuWidgets {

namespace ui = engine::uibuild;

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Vector2 size) {
  return ui::Anchored(name, parent, anchor, {0.5f, 0.5f}, offset, size);
}

engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 offset, engine::Vector2 size, engine::Color color) {
  auto* rect = Rect(name, parent, anchor, offset, size);
  ui::Fill(rect, color, true);
  return rect;
}

engine::RectTransform* Cover(const std::string& name, engine::Transform* parent, engine::Color color) {
  auto* rect = ui::Stretched(name, parent);
  ui::Fill(rect, color, true);
  return rect;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                    engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, engine::Color color) {
  return ui::Label<engine::Text>(Rect(name, parent, anchor, offset, size), text, fontSize, color);
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, engine::Color color,
                           std::function<void()> onClick, const engine::Object* owner, engine::Color labelColor) {
  auto* rect = Rect(name, parent, anchor, offset, size);
  engine::Button* button = ui::MakeButton(rect, color, std::move(onClick), owner);
  engine::Text* text = Label("Text", rect, label, size.y * 0.42f, {0.5f, 0.5f}, {0, 0}, size, labelColor);
  text->setFontStyle(engine::FontStyle::Bold);
  // Long labels shrink to fit rather than spill over the edges.
  ui::ShrinkToWidth(text, size.x - 16, 12);
  return button;
}

}  // namespace MenuWidgets
