#pragma once
#include <memory>
#include <string>

#include "engine/text/FontAsset.h"
#include "engine/text/FontStyle.h"
#include "localization/LocalizedComponent.h"

namespace Localization {

// What the rich kinds (UI and world) add: the language's font asset, else
// the text's own, and bold taken off in a language without bold texts.
template <class Base, class Self>
class LocalizedRichComponent : public LocalizedComponent<Base, Self> {
 public:
  using LocalizedComponent<Base, Self>::LocalizedComponent;

  std::shared_ptr<engine::FontAsset> defaultFontAsset;
  engine::FontStyles defaultFontStyle = engine::FontStyles::Normal;

  void IgnoreManually() { this->localization.IgnoreManually(); }

  // Nothing for a text that is not localized. Bold is taken off, or given
  // back, only when the text is bold by default.
  void SetFontByLanguage(std::shared_ptr<LocalizedLanguage> language) {
    const LocalizationBase& l = this->localization;
    if (!language || l.LocalizationIgnored || !l.LocalizationEnabled) return;
    this->setFont(language->fontAsset ? language->fontAsset : defaultFontAsset);
    using engine::FontStyles;
    if (!engine::HasStyle(defaultFontStyle, FontStyles::Bold)) return;
    const bool bold = engine::HasStyle(this->fontStyle(), FontStyles::Bold);
    if (language->disableBoldText && bold) this->setFontStyle(this->fontStyle() & ~FontStyles::Bold);
    if (!language->disableBoldText && !bold) this->setFontStyle(this->fontStyle() | FontStyles::Bold);
  }

  void RememberDefaults() {
    defaultFontAsset = this->font();
    defaultFontStyle = this->fontStyle();
  }
  // On enabling: the font of the manager's current language, when there is one.
  void FollowLanguageOnEnable() {
    if (LocalizationManager* manager = LocalizationManager::Existing())
      if (manager->CurrentLanguage()) SetFontByLanguage(manager->CurrentLanguage());
  }
};

}  // namespace Localization
