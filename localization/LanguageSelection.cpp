/*
 * Builds the picker's list once at start: each enabled language gets a copy of the template, and
 * the copy's LanguageButton then looks after itself. Without a manager or a current language the
 * list stays empty.
 */
#include "localization/LanguageSelection.h"

#include "engine/ui/RectTransform.h"
#include "localization/LanguageButton.h"
#include "localization/LocalizationManager.h"

namespace Localization {

void LanguageSelection::PrepareLanguageSelectionScreen() {
  LocalizationManager* manager = LocalizationManager::Instance();
  auto current = manager ? manager->GetCurrentLanguage() : nullptr;
  if (!current) return;
  // Codes are compared, not pointers, to find the entry to mark.
  for (const auto& language : manager->allLocalizedLanaguages)
    if (language->isLanguageEnabled) GetLanguageButton(language, language->languageCode == current->languageCode);
}

engine::GameObject* LanguageSelection::GetLanguageButton(const std::shared_ptr<LocalizedLanguage>& language,
                                                         bool active) {
  if (!languageButtonTemplate || !languageListContent) return nullptr;
  engine::GameObject* button = engine::Instantiate(languageButtonTemplate.get(), languageListContent->transform());
  if (!button) return nullptr;
  button->setName(language->languageName);
  button->transform()->setLocalScale({1, 1, 1});
  if (auto* rect = engine::RectTransform::Of(button)) rect->setAnchoredPosition({0, 0});
  // Last place each time keeps the entries in the manager's order.
  button->transform()->SetAsLastSibling();
  if (auto* view = button->GetComponent<LanguageButton>()) view->SetLanaguage(language, active);
  // Switched on only after it is filled, so a template kept inactive never shows its placeholder
  // contents.
  button->SetActive(true);
  return button;
}

void LanguageSelection::OnCloseButtonPressed() { gameObject()->SetActive(false); }

}  // namespace Localization
