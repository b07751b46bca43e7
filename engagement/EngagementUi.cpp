/*
 * Puts together the small pieces the engagement screens are made of. Node places a rectangle, and
 * Label, Button and Field start from it and add text, fill and input through the engine's UI
 * steps. Tagged only looks up a text and touches no object.
 */
#include "engagement/EngagementUi.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "localization/StringTable.h"

namespace engagement_ui {

namespace build = engine::uibuild;

// The anchor is passed twice, as anchor and as pivot, so an element at {0.5, 1} hangs by its top
// edge from the parent's top.
engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 pos, engine::Vector2 size) {
  return build::Anchored(name, parent, anchor, anchor, pos, size);
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                    engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                    engine::TextAnchor align) {
  return build::Label<engine::Text>(Node(name, parent, anchor, pos, size), text, fontSize, color, align);
}

engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& caption,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                       std::function<void()> onClick, const engine::Object* owner) {
  engine::RectTransform* rect = Node(name, parent, anchor, pos, size);
  engine::Button* button = build::MakeButton(rect, color, std::move(onClick), owner);
  engine::Text* label = Label(name + " Caption", rect, caption, 22, kInk, {0.5f, 0.5f}, {}, size);
  // Leaves 5 units on either side of the centred caption: a button 244 wide gives its text 234.
  build::ShrinkToWidth(label, size.x - 10, 12);
  return button;
}

engine::InputField* Field(const std::string& name, engine::Transform* parent, const std::string& placeholder,
                          engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size, int characterLimit) {
  engine::RectTransform* rect = Node(name, parent, anchor, pos, size);
  engine::Image* background = build::Fill(rect, kField, true);
  auto* field = rect->gameObject()->AddComponent<engine::InputField>();
  field->setCharacterLimit(characterLimit);
  field->targetGraphic = background;
  // Keeps a margin of 10 left and right and 4 above and below; the typed text and the placeholder
  // share it, so they line up.
  const engine::Vector2 inner{size.x - 20, size.y - 8};
  engine::Text* shown = Label("Text", rect, "", 20, kDark, {0.5f, 0.5f}, {}, inner, engine::TextAnchor::MiddleLeft);
  // Typed markup is shown as typed instead of being read as formatting.
  shown->supportRichText = false;
  field->textComponent = shown;
  field->placeholder = Label("Placeholder", rect, placeholder, 20, engine::Color::gray(), {0.5f, 0.5f}, {}, inner,
                             engine::TextAnchor::MiddleLeft);
  return field;
}

// Reads the English table whatever the current language is.
std::string Tagged(const std::string& tag, const std::string& fallback) {
  return Localization::StringTable::English().Lookup(tag).value_or(fallback);
}

}  // namespace engagement_ui
