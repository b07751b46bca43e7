#pragma once
#include "engine/ui/RichTextMesh.h"
#include "localization/LocalizedRichComponent.h"

namespace Localization {

// Rich text in the world that follows the language, in the language's font asset.
class LocalizedTextMesh : public LocalizedRichComponent<engine::RichTextMesh, LocalizedTextMesh> {
 public:
  using LocalizedRichComponent::LocalizedRichComponent;

  void BindRecord() { localization.SetAsTextMesh(this); }
};

}  // namespace Localization
