#pragma once
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "localization/LocalizedComponent.h"

namespace Localization {

// A plain UI text that follows the language; in Hindi it is drawn in the
// manager's Devanagari font.
class LocalizedText : public LocalizedComponent<engine::Text, LocalizedText> {
 public:
  using LocalizedComponent::LocalizedComponent;

  std::shared_ptr<engine::Font> defaultFont;
  engine::FontStyle defaultFontStyle = engine::FontStyle::Normal;

  void ResetFont() { setFont(defaultFont); }
  // Normal instead of bold in a language without bold texts.
  void SetFontByLanguage(std::shared_ptr<LocalizedLanguage> language);

  void BindRecord() { localization.SetAsText(this); }
  void RememberDefaults() {
    defaultFont = font();
    defaultFontStyle = fontStyle();
  }
  void FollowLanguageOnEnable() {}
};

}  // namespace Localization
