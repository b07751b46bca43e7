#include "localization/LocalizedTMPro.h"

#include "localization/StringTable.h"

namespace Localization {

void LocalizedTMPro::LocalizeWithoutFormatting() { setText(StringTable::English().Lookup(key).value_or(key)); }

}  // namespace Localization
