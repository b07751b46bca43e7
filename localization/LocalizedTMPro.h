#pragma once
#include <memory>
#include <string>

#include "engine/ui/RichText.h"
#include "localization/LocalizedComponent.h"

namespace Localization {

// A rich UI text that follows the language, in the language's font asset.
class LocalizedTMPro : public LocalizedComponent<engine::RichText, LocalizedTMPro> {
 public:
  using LocalizedComponent::LocalizedComponent;

  std::shared_ptr<engine::FontAsset> defaultFontAsset;
  engine::FontStyles defaultFontStyle = engine::FontStyles::Normal;

  void IgnoreManually() { localization.IgnoreManually(); }
  void SetFontByLanguage(std::shared_ptr<LocalizedLanguage> language);

  void BindRecord() { localization.SetAsTMPro(this); }
  void RememberDefaults() {
    defaultFontAsset = font();
    defaultFontStyle = fontStyle();
  }
  void FollowLanguageOnEnable();
};

}  // namespace Localization
