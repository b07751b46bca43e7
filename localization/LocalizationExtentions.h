#pragma once
#include <string>
#include <vector>

#include "localization/XMLDatabase.h"

namespace Localization {

class LocalizedText;
class LocalizedTMPro;
class LocalizedTextMesh;

// Writes a key's text (from the extra tables, then General) into a text:
// shaped for Hindi, with the text's punctuation and case; a missing key is
// logged and leaves the text as it is.
struct LocalizationExtentions {
  static void SetTextWithTag(LocalizedText& text, const std::string& tag, const std::vector<XMLDatabase>& tables);
  static void SetTextWithTag(LocalizedTMPro& text, const std::string& tag, const std::vector<XMLDatabase>& tables);
  static void SetTextWithTag(LocalizedTextMesh& text, const std::string& tag, const std::vector<XMLDatabase>& tables);
  // The same, with the text's format values put into the placeholders;
  // nothing is written while it has no values.
  static void SetFormattedTextWithTag(LocalizedText& text, const std::string& tag,
                                      const std::vector<XMLDatabase>& tables);
  static void SetFormattedTextWithTag(LocalizedTMPro& text, const std::string& tag,
                                      const std::vector<XMLDatabase>& tables);
  static void SetFormattedTextWithTag(LocalizedTextMesh& text, const std::string& tag,
                                      const std::vector<XMLDatabase>& tables);
};

}  // namespace Localization
