/*
 * Picks a plain text's style from the language's bold setting; an ignored or disabled text keeps
 * the style it has.
 */
#include "localization/LocalizedText.h"

namespace Localization {

void LocalizedText::SetFontByLanguage(std::shared_ptr<LocalizedLanguage> language) {
  if (!language || localization.LocalizationIgnored || !localization.LocalizationEnabled) return;
  const engine::FontStyle style = fontStyle();
  const bool bold = style == engine::FontStyle::Bold || style == engine::FontStyle::BoldAndItalic;
  // BoldAndItalic drops to Normal as well, so the italics go too.
  setFontStyle(language->disableBoldText && bold ? engine::FontStyle::Normal : defaultFontStyle);
}

}  // namespace Localization
