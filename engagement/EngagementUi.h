#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The look of the engagement screens (rating panel, calendar, hints, toasts),
// built in code from the engine's UI steps: everything is placed by one point
// of its parent, which is also its own pivot.
namespace engagement_ui {

constexpr engine::Color kInk{1, 1, 1, 1}, kMuted{0.74f, 0.8f, 0.9f, 1}, kGold{1.0f, 0.8f, 0.16f, 1};
constexpr engine::Color kPanel{0.07f, 0.11f, 0.24f, 0.97f}, kDim{0, 0, 0, 0.6f}, kCell{0.14f, 0.2f, 0.36f, 1};
constexpr engine::Color kBlue{0.17f, 0.42f, 0.88f, 1}, kGreen{0.13f, 0.64f, 0.33f, 1}, kGrey{0.32f, 0.36f, 0.45f, 1};
constexpr engine::Color kRed{0.8f, 0.22f, 0.2f, 1}, kField{0.93f, 0.95f, 0.98f, 1}, kDark{0.1f, 0.12f, 0.18f, 1};

engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 pos, engine::Vector2 size);
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, float fontSize,
                    engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// A filled button with a white caption (shrunk to fit); the action is dropped
// with `owner` (the button when none).
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& caption,
                       engine::Color color, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size,
                       std::function<void()> onClick, const engine::Object* owner = nullptr);
// A light entry field with dark text and a grey placeholder.
engine::InputField* Field(const std::string& name, engine::Transform* parent, const std::string& placeholder,
                          engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size, int characterLimit = 0);
// A text from the string table by its tag, or `fallback` until it is tagged.
std::string Tagged(const std::string& tag, const std::string& fallback);

}  // namespace engagement_ui
