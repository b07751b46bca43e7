#include "carried_over/online/LocalizationLookup.h"

#include "localization/StringTable.h"

namespace carried_over {

// The shipped English table is the localization in force.
bool LocalizationActive() { return true; }

std::optional<std::string> GeneralText(const std::string& key) { return Localization::StringTable::English().Lookup(key); }

std::string DefaultLanguageCode() { return "EN"; }

}  // namespace carried_over
