#pragma once
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/UiBuild.h"
#include "localization/LocalizedTMPro.h"
#include "localization/LocalizedText.h"
#include "localization/TextFormat.h"

namespace Localization {

// A text of kind `T` (LocalizedText or LocalizedTMPro) over the rectangle
// that shows `key`'s text; `sceneText` is its English, with {0} where code
// writes a value. Never a press target.
template <class T>
T* TaggedLabel(engine::RectTransform* rect, const std::string& key, const std::string& sceneText, float fontSize,
               engine::Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  T* label = rect->gameObject()->template AddComponent<T>(key, sceneText);
  return engine::uibuild::Styled(label, fontSize, color, alignment);
}

// Bold, also as the style the language switches come back to.
inline void MakeBold(LocalizedText* text) {
  text->setFontStyle(engine::FontStyle::Bold);
  text->defaultFontStyle = engine::FontStyle::Bold;
}
inline void MakeBold(LocalizedTMPro* text) {
  text->setFontStyle(engine::FontStyles::Bold);
  text->defaultFontStyle = engine::FontStyles::Bold;
}

// A text that code writes: what it shows is read again whenever it is shown,
// since it may have been written while hidden.
template <class T>
T* WrittenByCode(T* text) {
  text->localization.formatOnEnable = true;
  return text;
}

// Further texts that code writes into a text, each shown through its key
// (the first whose English the written text contains).
template <class T>
T* AlsoShows(T* text, const std::vector<LocalizationBase::Tag>& tags) {
  LocalizationBase& l = text->localization;
  l.additionalTags.insert(l.additionalTags.end(), tags.begin(), tags.end());
  if (l.initialized) l.SetupFormatSplitters();
  return WrittenByCode(text);
}

// A text that code writes with a value in it: the key's English has a {0}
// where the value goes, and the value is read back out of what is written.
// Until code writes, it shows `initialValue`.
template <class T>
T* WithValue(T* text, const std::string& initialValue) {
  text->localization.formattedValues = {initialValue};
  if (!text->localization.initialized) text->SetText(FormatText(text->text(), {initialValue}));
  return WrittenByCode(text);
}

}  // namespace Localization
