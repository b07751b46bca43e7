/*
 * Reads one number through a stream and accepts it only if it uses up the whole text.
 */
#include "core/VersionText.h"

#include <locale>
#include <sstream>

namespace StandardModule {

std::optional<double> ParseVersionNumber(const std::string& version) {
  std::istringstream in(version);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  // Without eof something follows the number, so even "1.5 " with a trailing blank yields nothing.
  if (version.empty() || in.fail() || !in.eof()) return std::nullopt;
  return value;
}

}  // namespace StandardModule
