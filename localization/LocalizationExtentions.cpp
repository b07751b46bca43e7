/*
 * Turns a key into the final string and puts it into one of three kinds of text component. The
 * public overloads forward to two templates, which share Prepared for lookup, Hindi shaping, font,
 * punctuation and case, in that order. Format values go in last, so they are neither shaped nor
 * changed in case here.
 */
#include "localization/LocalizationExtentions.h"

#include <optional>
#include <type_traits>

#include "engine/Log.h"
#include "engine/text/Utf8.h"
#include "localization/HindiCorrector.h"
#include "localization/LocalizedText.h"
#include "localization/LocalizedTMPro.h"
#include "localization/LocalizedTextMesh.h"
#include "localization/TextFormat.h"

namespace Localization {
namespace {

constexpr const char* kHindi = "HI";

// The key's text as the component shows it, or nothing (logged).
template <class Kind>
std::optional<std::string> Prepared(Kind& text, const std::string& tag, const std::vector<XMLDatabase>& tables) {
  LocalizationManager* manager = LocalizationManager::Instance();
  std::optional<std::string> value = manager ? manager->GetTextWithTag(tag, tables) : std::nullopt;
  if (!value) {
    engine::Debug::LogError("Localization - Key " + tag + " is null - " + text.gameObject()->name());
    return std::nullopt;
  }
  // A value exists only if there was a manager, so the pointer needs no second test.
  const bool hindi = manager->CurrentLanguage() && manager->CurrentLanguage()->languageCode == kHindi;
  if (hindi) value = HindiCorrector::Correct(*value);
  // Only this kind has its font switched, and the branch is not compiled for the others. The font
  // is set on each write, so leaving Hindi brings defaultFont back.
  if constexpr (std::is_same_v<Kind, LocalizedText>) {
    text.setFont(hindi && manager->siddhanta ? manager->siddhanta : text.defaultFont);
  }
  const LocalizationBase& l = text.localization;
  if (!l.punctuation.empty()) *value += l.punctuation;
  // Uppercase wins when both flags are set.
  if (l.forceUppercase)
    value = engine::ToUpper(*value);
  else if (l.forceLowercase)
    value = engine::ToLower(*value);
  return value;
}

template <class Kind>
void WriteTag(Kind& text, const std::string& tag, const std::vector<XMLDatabase>& tables) {
  if (auto value = Prepared(text, tag, tables)) text.SetText(*value);
}

template <class Kind>
void WriteFormattedTag(Kind& text, const std::string& tag, const std::vector<XMLDatabase>& tables) {
  // Prepared runs even when there are no values, so a missing key is still logged and the font
  // still set. With forceUppercase, "Score: {0}" and the value "abc" give "SCORE: abc".
  auto value = Prepared(text, tag, tables);
  const auto& values = text.localization.formattedValues;
  if (value && !values.empty()) text.SetText(FormatText(*value, values));
}

}  // namespace

// The templates are local to this source file, so callers get one plain overload per kind, and
// Kind follows from the argument.
void LocalizationExtentions::SetTextWithTag(LocalizedText& t, const std::string& tag,
                                            const std::vector<XMLDatabase>& tables) {
  WriteTag(t, tag, tables);
}
void LocalizationExtentions::SetTextWithTag(LocalizedTMPro& t, const std::string& tag,
                                            const std::vector<XMLDatabase>& tables) {
  WriteTag(t, tag, tables);
}
void LocalizationExtentions::SetTextWithTag(LocalizedTextMesh& t, const std::string& tag,
                                            const std::vector<XMLDatabase>& tables) {
  WriteTag(t, tag, tables);
}
void LocalizationExtentions::SetFormattedTextWithTag(LocalizedText& t, const std::string& tag,
                                                     const std::vector<XMLDatabase>& tables) {
  WriteFormattedTag(t, tag, tables);
}
void LocalizationExtentions::SetFormattedTextWithTag(LocalizedTMPro& t, const std::string& tag,
                                                     const std::vector<XMLDatabase>& tables) {
  WriteFormattedTag(t, tag, tables);
}
void LocalizationExtentions::SetFormattedTextWithTag(LocalizedTextMesh& t, const std::string& tag,
                                                     const std::vector<XMLDatabase>& tables) {
  WriteFormattedTag(t, tag, tables);
}

}  // namespace Localization
