#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "localization/LocalizedLanguage.h"

namespace Localization {

// One language on the picker: its name (shaped for Hindi, in the language's
// font), a mark while it is the current language; a tap switches to it.
class LanguageButton : public engine::Behaviour {
 public:
  std::shared_ptr<LocalizedLanguage> currentButtonLanaguage;
  engine::Ref<engine::RichText> txtLangaugeName;
  engine::Ref<engine::Image> imgSelected;
  bool isActiveLangauge = false;

  void SetLanaguage(std::shared_ptr<LocalizedLanguage> language, bool active);
  void OnLanagueButtonPressed();
  void OnLanguageChanged(std::shared_ptr<LocalizedLanguage> language);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Mark(bool active);
  uint64_t changedToken_ = 0;
};

}  // namespace Localization
