#pragma once
#include <string>

#include "engine/ui/RichText.h"

namespace Localization {

// Rich text shown through a localization key.
class LocalizedTMPro : public engine::RichText {
 public:
  std::string key;

  // The key's text from the string table, without format values; the key
  // itself when the table has none.
  void LocalizeWithoutFormatting();
};

}  // namespace Localization
