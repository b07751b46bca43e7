/*
 * Builds the menu's user interface pieces on top of the engine's own UI helpers. Rect does the
 * placing for everything except Cover, which stretches over its parent instead. Box adds a fill,
 * Label and Caption add text, and the two MakeButton forms combine a rect, a button and a fitted
 * bold label. The functions keep no state; they return the new piece so that callers can parent or
 * adjust it.
 */
#include "game/menu/MenuWidgets.h"

#include <algorithm>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "localization/LocalizedLabel.h"

namespace MenuWidgets {

namespace ui = engine::uibuild;

// The pivot is fixed at the middle, so the offset moves the centre and not an edge. A width of 200
// with an x offset of 120 spans from 20 to 220 past the anchor point.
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
  // The font size is used as given; a plain label is not shrunk to its box here.
  return ui::Label<engine::Text>(Rect(name, parent, anchor, offset, size), text, fontSize, color);
}

Localization::LocalizedText* Caption(const std::string& name, engine::Transform* parent, const std::string& key,
                                     const std::string& text, float fontSize, engine::Vector2 anchor,
                                     engine::Vector2 offset, engine::Vector2 size, engine::Color color) {
  auto* label = Localization::TaggedLabel<Localization::LocalizedText>(Rect(name, parent, anchor, offset, size), key,
                                                                        text, fontSize, color);
  // Only a caption meant for one line is shrunk: no line break in the text and a box lower than
  // 2.5 font sizes. At size 20 a height of 40 qualifies, while 60 leaves room for wrapped lines.
  // The limit passed on is capped at the font size, so a size 10 caption passes 10 and not 12.
  if (text.find('\n') == std::string::npos && size.y < 2.5f * fontSize)
    ui::ShrinkToWidth(label, size.x - 8, std::min(fontSize, 12.0f));
  return label;
}

namespace {

// The button's label: bold, and smaller while it would spill over the edges.
template <class T>
void ButtonLabel(T* text, engine::Vector2 size) {
  // Chosen at compile time, so each text type needs to support only its own way of becoming bold.
  if constexpr (std::is_same_v<T, Localization::LocalizedText>)
    Localization::MakeBold(text);
  else
    text->setFontStyle(engine::FontStyle::Bold);
  // Fitted after the bold style is set, since bold text usually runs wider. A 200 wide button
  // leaves 184 for the label.
  ui::ShrinkToWidth(text, size.x - 16, 12);
}

}  // namespace

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, engine::Color color,
                           std::function<void()> onClick, const engine::Object* owner, engine::Color labelColor) {
  auto* rect = Rect(name, parent, anchor, offset, size);
  engine::Button* button = ui::MakeButton(rect, color, std::move(onClick), owner);
  // The label covers the button and scales with it: a height of 50 gives a font size of 21.
  ButtonLabel(Label("Text", rect, label, size.y * 0.42f, {0.5f, 0.5f}, {0, 0}, size, labelColor), size);
  return button;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& key,
                           const std::string& label, engine::Vector2 anchor, engine::Vector2 offset,
                           engine::Vector2 size, engine::Color color, std::function<void()> onClick,
                           const engine::Object* owner, engine::Color labelColor) {
  auto* rect = Rect(name, parent, anchor, offset, size);
  engine::Button* button = ui::MakeButton(rect, color, std::move(onClick), owner);
  // A one-line label is fitted twice, as its height is always below 2.5 times 0.42 of itself:
  // first by Caption to the width less 8, then in bold to the width less 16.
  ButtonLabel(Caption("Text", rect, key, label, size.y * 0.42f, {0.5f, 0.5f}, {0, 0}, size, labelColor), size);
  return button;
}

}  // namespace MenuWidgets
