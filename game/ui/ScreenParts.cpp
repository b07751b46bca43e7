#include "game/ui/ScreenParts.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"

namespace screen_parts {

namespace build = engine::uibuild;

engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 pos, engine::Vector2 size) {
  return build::Anchored(name, parent, anchor, anchor, pos, size);
}

engine::RichText* Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                        engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                        bool bold, engine::TextAnchor align) {
  auto* label = build::Label<engine::RichText>(Node(name, parent, anchor, pos, size), text, fontSize, color, align);
  if (bold) label->setFontStyle(engine::FontStyles::Bold);
  return label;
}

void DrawAbove(engine::GameObject* popup, int sortingOrder) {
  auto* layer = popup->AddComponent<engine::Canvas>();
  layer->setOverrideSorting(true);
  layer->setSortingOrder(sortingOrder);
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           float fontSize, engine::Color color, engine::Vector2 anchor, engine::Vector2 pos,
                           engine::Vector2 size, std::function<void()> onClick) {
  engine::RectTransform* rt = Node(name, parent, anchor, pos, size);
  engine::Button* button = build::MakeButton(rt, color, std::move(onClick));
  Label(name + " Caption", rt, caption, fontSize, engine::Color{1, 1, 1, 1}, {0.5f, 0.5f}, {}, size, true);
  return button;
}

}  // namespace screen_parts
