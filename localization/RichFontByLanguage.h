#pragma once
#include "engine/text/FontStyle.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedLanguage.h"

namespace Localization {

// The rich kinds' font for a language: its font asset, else the text's own;
// a bold text loses its bold in a language without bold texts and gets it
// back in the others. Nothing for a text that is not localized.
template <class RichKind>
void SetRichFontByLanguage(RichKind& text, const std::shared_ptr<LocalizedLanguage>& language) {
  if (!language || text.localization.LocalizationIgnored || !text.localization.LocalizationEnabled) return;
  text.setFont(language->fontAsset ? language->fontAsset : text.defaultFontAsset);
  using engine::FontStyles;
  if (!engine::HasStyle(text.defaultFontStyle, FontStyles::Bold)) return;
  const bool bold = engine::HasStyle(text.fontStyle(), FontStyles::Bold);
  if (language->disableBoldText && bold) text.setFontStyle(text.fontStyle() & ~FontStyles::Bold);
  if (!language->disableBoldText && !bold) text.setFontStyle(text.fontStyle() | FontStyles::Bold);
}

// On enabling: the font of the manager's current language, when there is one.
template <class RichKind>
void FollowCurrentLanguage(RichKind& text) {
  if (LocalizationManager* manager = LocalizationManager::Existing())
    if (manager->CurrentLanguage()) SetRichFontByLanguage(text, manager->CurrentLanguage());
}

}  // namespace Localization
