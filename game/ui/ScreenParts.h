#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "localization/LocalizedTMPro.h"

// The game screens' parts: everything placed by one point of its parent
// (which is also its own pivot), an offset and a size.
namespace screen_parts {

engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 pos, engine::Vector2 size);
engine::RichText* Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                        engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                        bool bold = false, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A text shown through `key` in the current language; `text` is its English,
// with {0} where code writes a value. On one line it shrinks to fit its box.
Localization::LocalizedTMPro* Caption(const std::string& name, engine::Transform* parent, const std::string& key,
                                      const std::string& text, float fontSize, engine::Color color,
                                      engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                                      bool bold = false, engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// Popups made on demand draw above every screen they may be opened from.
constexpr int kPopupSortingOrder = 70;
void DrawAbove(engine::GameObject* popup, int sortingOrder = kPopupSortingOrder);

// A filled button with a white bold caption.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           float fontSize, engine::Color color, engine::Vector2 anchor, engine::Vector2 pos,
                           engine::Vector2 size, std::function<void()> onClick);
// The same with its caption shown through `key`.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& key,
                           const std::string& caption, float fontSize, engine::Color color, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size, std::function<void()> onClick);

}  // namespace screen_parts
