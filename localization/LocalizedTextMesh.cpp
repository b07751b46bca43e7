/*
 * Both entry points lead to the shared rich-font templates, so enabling without a manager or a
 * current language changes nothing.
 */
#include "localization/LocalizedTextMesh.h"

#include "localization/RichFontByLanguage.h"

namespace Localization {

void LocalizedTextMesh::SetFontByLanguage(std::shared_ptr<LocalizedLanguage> language) {
  SetRichFontByLanguage(*this, language);
}

void LocalizedTextMesh::FollowLanguageOnEnable() { FollowCurrentLanguage(*this); }

}  // namespace Localization
