/*
 * Corrects the text once at start; without a plain text on the object nothing happens.
 */
#include "localization/TextWrapper.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "localization/HindiCorrector.h"

namespace Localization {

void TextWrapper::Start() {
  if (auto* label = GetComponent<engine::Text>()) label->setText(HindiCorrector::Correct(text));
}

}  // namespace Localization
