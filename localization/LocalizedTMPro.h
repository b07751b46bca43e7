#pragma once
#include "engine/ui/RichText.h"
#include "localization/LocalizedRichComponent.h"

namespace Localization {

// A rich UI text that follows the language, in the language's font asset.
class LocalizedTMPro : public LocalizedRichComponent<engine::RichText, LocalizedTMPro> {
 public:
  using LocalizedRichComponent::LocalizedRichComponent;

  void BindRecord() { localization.SetAsTMPro(this); }
};

}  // namespace Localization
