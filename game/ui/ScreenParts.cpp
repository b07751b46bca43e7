/*
 * Builds the small pieces that screens are assembled from. Label, Caption and both MakeButton
 * overloads first place a rectangle through Node and then put their text or button on it, so one
 * placement rule holds for all of them. A button's text is a child made by Label, or by Caption
 * when a localization key is given.
 */
#include "game/ui/ScreenParts.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "localization/LocalizedLabel.h"

namespace screen_parts {

namespace build = engine::uibuild;

// The anchor is passed twice, as the parent's point and as the pivot: with anchor (0, 0) and pos
// (10, 10), the node's own corner lies 10 units from the parent's along both axes.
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

Localization::LocalizedTMPro* Caption(const std::string& name, engine::Transform* parent, const std::string& key,
                                      const std::string& text, float fontSize, engine::Color color,
                                      engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size, bool bold,
                                      engine::TextAnchor align) {
  auto* label = Localization::TaggedLabel<Localization::LocalizedTMPro>(Node(name, parent, anchor, pos, size), key,
                                                                         text, fontSize, color, align);
  if (bold) Localization::MakeBold(label);
  // Text that has a line break, or a box at least 2.5 font sizes high, may take several lines and
  // keeps its size. At font size 20, a box 40 high is under 50, so the text shrinks to the width
  // less 8, with 12 as the lower limit; a font already below 12 uses its own size as that limit.
  if (text.find('\n') == std::string::npos && size.y < 2.5f * fontSize)
    build::ShrinkToWidth(label, size.x - 8, std::min(fontSize, 12.0f));
  return label;
}

void DrawAbove(engine::GameObject* popup, int sortingOrder) {
  auto* layer = popup->AddComponent<engine::Canvas>();
  // Without the override, a nested canvas sorts with its parent canvas and the order set next has
  // no effect.
  layer->setOverrideSorting(true);
  layer->setSortingOrder(sortingOrder);
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           float fontSize, engine::Color color, engine::Vector2 anchor, engine::Vector2 pos,
                           engine::Vector2 size, std::function<void()> onClick) {
  engine::RectTransform* rt = Node(name, parent, anchor, pos, size);
  engine::Button* button = build::MakeButton(rt, color, std::move(onClick));
  // The caption takes the button's full size around its centre, so it moves and scales with the
  // button.
  Label(name + " Caption", rt, caption, fontSize, engine::Color{1, 1, 1, 1}, {0.5f, 0.5f}, {}, size, true);
  return button;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& key,
                           const std::string& caption, float fontSize, engine::Color color, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, std::function<void()> onClick) {
  engine::RectTransform* rt = Node(name, parent, anchor, pos, size);
  engine::Button* button = build::MakeButton(rt, color, std::move(onClick));
  Caption(name + " Caption", rt, key, caption, fontSize, engine::Color{1, 1, 1, 1}, {0.5f, 0.5f}, {}, size, true);
  return button;
}

}  // namespace screen_parts
