/*
 * Decides which key a text shows and when it is written again. A component registers itself
 * through one of the SetAs methods, and Init then prepares the tags and splitters. Language events
 * go through LocalizeContent, while Localize first reads key and values back from the shown text;
 * both end in DoLocalize, which writes through LocalizationExtentions. lastText links one run to
 * the next: a text that differs from it was changed by someone else in between.
 */
#include "localization/LocalizationBase.h"

#include <algorithm>

#include "core/VxGameManager.h"
#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/text/Utf8.h"
#include "localization/LocalizationExtentions.h"
#include "localization/LocalizedText.h"
#include "localization/LocalizedTMPro.h"
#include "localization/LocalizedTextMesh.h"

namespace Localization {
namespace {

constexpr int kSplitterCuts = 10;  // for all tags together

std::string Trimmed(const std::string& s) {
  const char* space = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(space);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(space) - b + 1);
}

// Pieces of `text` between any of the splitters, empty pieces dropped.
std::vector<std::string> Split(const std::string& text, const std::vector<std::optional<std::string>>& splitters) {
  // At each position the first matching splitter in list order wins, not the longest. With "Level
  // " and " of ", "Level 5 of 9" gives "5" and "9". Unset and empty splitters are passed over, as
  // an empty match would never move i on.
  std::vector<std::string> pieces;
  std::string piece;
  for (size_t i = 0; i < text.size();) {
    auto at = std::find_if(splitters.begin(), splitters.end(), [&](const std::optional<std::string>& s) {
      return s && !s->empty() && text.compare(i, s->size(), *s) == 0;
    });
    if (at == splitters.end()) {
      piece += text[i++];
      continue;
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    // A moved-from string has no guaranteed content, so it is emptied before reuse.
    piece.clear();
    i += (*at)->size();
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::string CurrentVersion() {
  if (auto* manager = engine::FindObjectOfType<StandardModule::VxGameManager>()) return manager->CurrentVersion;
  return engine::Application::version();
}

}  // namespace

void LocalizationBase::EnableManually() {
  LocalizationEnabled = true;
  LocalizationIgnored = false;
}

void LocalizationBase::IgnoreManually() {
  LocalizationEnabled = false;
  LocalizationIgnored = true;
}

void LocalizationBase::SetAsText(LocalizedText* component) {
  textComponent = component;
  go = component->gameObject();
}

void LocalizationBase::SetAsTMPro(LocalizedTMPro* component) {
  tmProComponent = component;
  go = component->gameObject();
}

void LocalizationBase::SetAsTextMesh(LocalizedTextMesh* component) {
  meshComponent = component;
  go = component->gameObject();
}

// Runs once. The text's own key joins the additional tags with its scene text, so that
// GetFormatValue can find it again; this has to happen before the splitters are made, since they
// are built one per tag.
void LocalizationBase::Init(const std::string& text) {
  if (initialized) return;
  if (!HasAdditionalTag(txtTag)) additionalTags.push_back({txtTag, text, false});
  SetupFormatSplitters();
  initialized = true;
}

bool LocalizationBase::HasAdditionalTag(const std::string& key) const {
  return std::any_of(additionalTags.begin(), additionalTags.end(), [&](const Tag& t) { return t.tag == key; });
}

void LocalizationBase::SetupFormatSplitters() {
  formatSplitters.assign(additionalTags.size(), std::nullopt);
  int budget = kSplitterCuts;
  for (size_t k = 0; k < additionalTags.size(); ++k) {
    Tag& tag = additionalTags[k];
    if (!tag.defaultText) continue;
    std::string t = *tag.defaultText;
    // "Score: {0}/{1}" takes two cuts and becomes "Score: /". A round that finds no proper pair
    // still uses up budget, which is what ends the loop on a lone brace.
    while ((t.find('{') != std::string::npos || t.find('}') != std::string::npos) && budget > 0) {
      size_t open = t.find('{'), close = t.find('}');
      if (open != std::string::npos && close != std::string::npos && open < close)
        t = t.substr(0, open) + t.substr(close + 1);
      --budget;
    }
    formatSplitters[k] = t;
    // The tag keeps the cut text too, because GetFormatValue looks for it in shown texts, where
    // values stand in place of the placeholders.
    tag.defaultText = t;
  }
}

void LocalizationBase::OnLocalizationInitialized(std::shared_ptr<LocalizedLanguage>, bool supported) {
  if (supported) LocalizeContent();
}

void LocalizationBase::OnLanguageChanged(std::shared_ptr<LocalizedLanguage>) { LocalizeContent(); }

void LocalizationBase::LocalizeContent() {
  LocalizationManager* manager = LocalizationManager::Existing();
  // LocalizationBlocked comes last because it is more than a test: for a version text it also
  // writes.
  if (manager && manager->hasLanguageChanged && !LocalizationBlocked()) DoLocalize();
}

// True means the caller must not localize. A version text is written here in full and then
// reported as blocked, so that DoLocalize does not replace it with the bare key text.
bool LocalizationBase::LocalizationBlocked() {
  if (!LocalizationEnabled || LocalizationIgnored) return true;
  if (!isVersionText) return false;
  // Has to come before GetTextValue, which reads the result back: a key text "v" with version
  // "1.2" ends as "v1.2".
  SetTextWithTag(txtTag, forceUppercase, forceLowercase);
  // The localization's own write: it asks for no further localization.
  const std::string shown = GetTextValue() + CurrentVersion();
  if (textComponent) textComponent->SetText(shown);
  else if (tmProComponent) tmProComponent->SetText(shown);
  else if (meshComponent) meshComponent->SetText(shown);
  return true;
}

void LocalizationBase::DoLocalize() {
  if (txtTag != SKIP_TRANSLATION) {
    // A random key serves this one write and leaves txtTag alone. The upper bound passed to Range
    // is the list's size, so it must be exclusive for the index to be valid.
    const std::string& key =
        randomTxtTags.empty()
            ? txtTag
            : randomTxtTags[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomTxtTags.size())))];
    if (!formattedValues.empty())
      SetFormattedTextWithTag(key, formattedValues, forceUppercase, forceLowercase);
    else
      SetTextWithTag(key, forceUppercase, forceLowercase);
  }
  // Recorded even when the translation is skipped, so the next CheckSkipTranslation compares with
  // what is shown now.
  lastText = GetTextValue();
}

void LocalizationBase::SetTextWithTag(const std::string& tag, bool, bool) {
  if (textComponent) LocalizationExtentions::SetTextWithTag(*textComponent, tag, additionalDBs);
  else if (tmProComponent) LocalizationExtentions::SetTextWithTag(*tmProComponent, tag, additionalDBs);
  else if (meshComponent) LocalizationExtentions::SetTextWithTag(*meshComponent, tag, additionalDBs);
}

void LocalizationBase::SetFormattedTextWithTag(const std::string& tag, const std::vector<std::string>&, bool, bool) {
  if (textComponent) LocalizationExtentions::SetFormattedTextWithTag(*textComponent, tag, additionalDBs);
  else if (tmProComponent) LocalizationExtentions::SetFormattedTextWithTag(*tmProComponent, tag, additionalDBs);
  else if (meshComponent) LocalizationExtentions::SetFormattedTextWithTag(*meshComponent, tag, additionalDBs);
}

std::string LocalizationBase::GetTextValue() const {
  if (textComponent) return textComponent->text();
  if (tmProComponent) return tmProComponent->text();
  if (meshComponent) return meshComponent->text();
  return "";
}

void LocalizationBase::SetTextValue(const std::string& text) {
  if (textComponent) textComponent->setText(text);
  else if (tmProComponent) tmProComponent->setText(text);
  else if (meshComponent) meshComponent->setText(text);
}

void LocalizationBase::Localize() {
  if (LocalizationBlocked()) return;
  // The shown text has to be read before DoLocalize overwrites it. Unlike LocalizeContent, this
  // path does not wait for hasLanguageChanged.
  GetFormatValue(GetTextValue());
  DoLocalize();
}

// Does not ask LocalizationBlocked, so the enabled and ignored flags do not stop it.
void LocalizationBase::LocalizeWithoutFormatting() { DoLocalize(); }

void LocalizationBase::GetFormatValue(const std::string& text) {
  if (!text.empty()) {
    const std::string lower = engine::ToLower(text);
    const Tag* found = nullptr;
    // The first tag whose scene text occurs in the shown text, ignoring case, supplies the key.
    // List order therefore matters, and an empty scene text matches everything.
    for (const Tag& t : additionalTags)
      if (t.defaultText && lower.find(engine::ToLower(*t.defaultText)) != std::string::npos) {
        found = &t;
        break;
      }
    if (found) txtTag = found->tag;
    CheckSkipTranslation(text, found);
  }
  // Values set by hand are never overwritten. Otherwise the size of formattedValues fixes how many
  // are read: surplus pieces are dropped, and slots without a piece keep their old value. With the
  // splitter "Score: ", "Score: 42" yields "42".
  if (formattedValues.empty() || formatValuesSetManually) return;
  std::vector<std::string> pieces = Split(text, formatSplitters);
  for (size_t i = 0; i < pieces.size() && i < formattedValues.size(); ++i) formattedValues[i] = Trimmed(pieces[i]);
}

void LocalizationBase::CheckSkipTranslation(const std::string& text, const Tag* found) {
  // A visible text that changed since the last localization, matches no tag and has no format
  // values counts as free text, and DoLocalize then leaves it alone. A later match in
  // GetFormatValue puts a real key back.
  if (go && go->activeInHierarchy() && !lastText.empty() && text != lastText && !found && formattedValues.empty())
    txtTag = SKIP_TRANSLATION;
}

// The own key can come twice, since Init also puts it among the additional tags.
std::vector<std::string> LocalizationBase::GetTags() const {
  std::vector<std::string> tags;
  if (!txtTag.empty()) tags.push_back(txtTag);
  tags.insert(tags.end(), randomTxtTags.begin(), randomTxtTags.end());
  for (const Tag& t : additionalTags) tags.push_back(t.tag);
  return tags;
}

void LocalizationBase::SetFormatValues(const std::vector<std::string>& values) {
  // From here on GetFormatValue no longer reads values back from the shown text.
  formatValuesSetManually = true;
  formattedValues = values;
}

}  // namespace Localization
