/*
 * Tells whether the Android part of the catalog is blank and which load priorities it spans.
 */
#include "data/assets/RemoteAssetBundle.h"

#include <algorithm>

bool RemoteAssetBundleHandler::IsBlank() const { return manifest().empty() || !bundles() || bundles()->empty(); }

std::pair<int32_t, int32_t> RemoteAssetBundleHandler::GetPriorityRange() const {
  int32_t lowest = 99, highest = 0;
  if (!bundles()) return {99, 99};
  for (const RemoteAssetBundle& bundle : *bundles()) {
    lowest = std::min(lowest, bundle.loadPriority);
    highest = std::max(highest, bundle.loadPriority);
  }
  // An empty list leaves 99 and 0, which this turns into (99, 99).
  return {lowest, std::max(highest, lowest)};
}
