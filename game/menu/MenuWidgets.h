#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"

// Small builders for the menu's screens: boxes, labels, buttons, all placed
// by an anchor point of the parent, an offset and a size.
namespace MenuWidgets {

namespace Colors {
inline constexpr engine::Color kPitch = engine::Color::FromBytes(18, 92, 52);
inline constexpr engine::Color kPanel = engine::Color::FromBytes(16, 36, 28);
inline constexpr engine::Color kShade = engine::Color::FromBytes(0, 0, 0, 170);
inline constexpr engine::Color kPlay = engine::Color::FromBytes(250, 196, 28);
inline constexpr engine::Color kButton = engine::Color::FromBytes(36, 130, 76);
inline constexpr engine::Color kQuiet = engine::Color::FromBytes(60, 70, 66);
inline constexpr engine::Color kText = engine::Color::FromBytes(246, 248, 244);
inline constexpr engine::Color kDarkText = engine::Color::FromBytes(24, 30, 26);
}  // namespace Colors

// A rectangle centred on the point `anchor` of its parent, moved by `offset`.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Vector2 size);
engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 offset, engine::Vector2 size, engine::Color color);
// A box over the whole parent.
engine::RectTransform* Cover(const std::string& name, engine::Transform* parent, engine::Color color);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                    engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size,
                    engine::Color color = Colors::kText);
// A label shown through `key` in the current language; `text` is its
// English, with {0} where code writes a value. On one line it shrinks to fit.
Localization::LocalizedText* Caption(const std::string& name, engine::Transform* parent, const std::string& key,
                                     const std::string& text, float fontSize, engine::Vector2 anchor,
                                     engine::Vector2 offset, engine::Vector2 size,
                                     engine::Color color = Colors::kText);
// A coloured button with a centred label; the action is dropped with `owner`.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& label,
                           engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size, engine::Color color,
                           std::function<void()> onClick, const engine::Object* owner,
                           engine::Color labelColor = Colors::kText);
// The same with its label shown through `key`.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& key,
                           const std::string& label, engine::Vector2 anchor, engine::Vector2 offset,
                           engine::Vector2 size, engine::Color color, std::function<void()> onClick,
                           const engine::Object* owner, engine::Color labelColor = Colors::kText);

}  // namespace MenuWidgets
