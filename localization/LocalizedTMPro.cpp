/*
 * Both entry points lead to the shared rich-font templates, so enabling without a manager or a
 * current language changes nothing.
 */
#include "localization/LocalizedTMPro.h"

#include "localization/RichFontByLanguage.h"

namespace Localization {

void LocalizedTMPro::SetFontByLanguage(std::shared_ptr<LocalizedLanguage> language) {
  SetRichFontByLanguage(*this, language);
}

void LocalizedTMPro::FollowLanguageOnEnable() { FollowCurrentLanguage(*this); }

}  // namespace Localization
