#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "localization/LocalizedLanguage.h"

namespace Localization {

// The language picker: one button per listed language, copied from the
// template into the list on the panel's first frame, the current one marked.
class LanguageSelection : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> languageButtonTemplate;
  engine::Ref<engine::GameObject> languageListContent;

  void PrepareLanguageSelectionScreen();
  engine::GameObject* GetLanguageButton(const std::shared_ptr<LocalizedLanguage>& language, bool active);
  void OnCloseButtonPressed();

  void Start() override { PrepareLanguageSelectionScreen(); }
};

}  // namespace Localization
