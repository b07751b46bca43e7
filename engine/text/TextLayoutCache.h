#pragma once
#include <optional>
#include <string>

#include "engine/text/TextLayout.h"

namespace engine {

// The last layout of a text, redone only when the text, settings or box change.
class TextLayoutCache {
 public:
  const TextLayoutResult& Get(const std::string& text, const TextSettings& settings, Vector2 box) {
    if (!result_ || text != text_ || !(settings == settings_) || !(box == box_)) {
      result_ = TextLayout::Layout(text, settings, box);
      text_ = text;
      settings_ = settings;
      box_ = box;
    }
    return *result_;
  }

 private:
  std::optional<TextLayoutResult> result_;
  std::string text_;
  TextSettings settings_;
  Vector2 box_;
};

}  // namespace engine
