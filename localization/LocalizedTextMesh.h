#pragma once
#include <memory>
#include <string>

#include "engine/ui/RichTextMesh.h"
#include "localization/LocalizedComponent.h"

namespace Localization {

// Rich text in the world that follows the language, in the language's font asset.
class LocalizedTextMesh : public LocalizedComponent<engine::RichTextMesh, LocalizedTextMesh> {
 public:
  using LocalizedComponent::LocalizedComponent;

  std::shared_ptr<engine::FontAsset> defaultFontAsset;
  engine::FontStyles defaultFontStyle = engine::FontStyles::Normal;

  void IgnoreManually() { localization.IgnoreManually(); }
  void SetFontByLanguage(std::shared_ptr<LocalizedLanguage> language);

  void BindRecord() { localization.SetAsTextMesh(this); }
  void RememberDefaults() {
    defaultFontAsset = font();
    defaultFontStyle = fontStyle();
  }
  void FollowLanguageOnEnable();
};

}  // namespace Localization
