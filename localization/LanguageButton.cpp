/*
 * Runs one entry of the language picker. SetLanaguage fills it, a tap passes its language to the
 * manager, and the language-changed event, heard only while the entry is enabled, moves the mark.
 * isActiveLangauge remembers whether the mark is on, so a tap on the current language does
 * nothing.
 */
#include "localization/LanguageButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "localization/HindiCorrector.h"
#include "localization/LocalizationManager.h"

namespace Localization {

// Wired here rather than on the template, so that every copy taps for itself.
void LanguageButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.Add([this] { OnLanagueButtonPressed(); }, this);
}

void LanguageButton::OnEnable() {
  changedToken_ = LocalizationManager::OnLanguageChangedEvent.Add(
      [this](std::shared_ptr<LocalizedLanguage> language) { OnLanguageChanged(std::move(language)); },
      static_cast<const engine::Object*>(this));
}

// The handler captures this, so it is taken out by the token that OnEnable kept.
void LanguageButton::OnDisable() { LocalizationManager::OnLanguageChangedEvent.Remove(changedToken_); }

void LanguageButton::SetLanaguage(std::shared_ptr<LocalizedLanguage> language, bool active) {
  currentButtonLanaguage = std::move(language);
  if (txtLangaugeName && currentButtonLanaguage) {
    const std::string& name = currentButtonLanaguage->langaugeDisplayName;
    // The entry's own code decides, not the current language: the Hindi name needs shaping even
    // while another language is shown.
    txtLangaugeName->setText(currentButtonLanaguage->languageCode == "HI" ? HindiCorrector::Correct(name) : name);
    if (currentButtonLanaguage->fontAsset) txtLangaugeName->setFont(currentButtonLanaguage->fontAsset);
  }
  isActiveLangauge = active;
  Mark(active);
}

void LanguageButton::OnLanagueButtonPressed() {
  if (isActiveLangauge) return;
  if (LocalizationManager* manager = LocalizationManager::Instance())
    manager->SetLocalizedLanguage(currentButtonLanaguage);
}

void LanguageButton::OnLanguageChanged(std::shared_ptr<LocalizedLanguage> language) {
  const bool mine = language && currentButtonLanaguage && language->languageCode == currentButtonLanaguage->languageCode;
  // Compared by code above, so only the entries losing or gaining the mark go on.
  if (mine == isActiveLangauge) return;
  isActiveLangauge = mine;
  Mark(mine);
}

void LanguageButton::Mark(bool active) {
  if (imgSelected) imgSelected->gameObject()->SetActive(active);
}

}  // namespace Localization
