/*
 * Turns a count supplied by the game into a whole percent of the count that completes the
 * achievement, and puts that percent into a readable line.
 */
#include "engagement/achievements/VxAchievement.h"

#include <cmath>

#include "engine/Log.h"

namespace StandardModules::Social_Platform_Plugin::Scripts {

VxAchievement::VxAchievement(std::string canonicalName, std::string iOSid, std::string androidId,
                             std::function<int()> getNumerator, int denominator)
    : _iOSid(std::move(iOSid)),
      _androidId(std::move(androidId)),
      _getNumerator(std::move(getNumerator)),
      _denominator(denominator),
      CanonicalName(std::move(canonicalName)) {}

int VxAchievement::GetProgress() const {
  if (_denominator == 0) {
    engine::Debug::LogError("Why is the denominator for " + CanonicalName + " 0?");
    return 0;
  }
  // An empty callback counts as 0. The result is not capped: 1 of 3 gives 33, 15 of 10 gives 150.
  const int numerator = _getNumerator ? _getNumerator() : 0;
  return static_cast<int>(std::floor(static_cast<float>(numerator) * 100.0f / static_cast<float>(_denominator)));
}

std::string VxAchievement::ToString() const {
  return CanonicalName + " with ID (" + _androidId + ") has progress " + std::to_string(GetProgress()) + "%";
}

}  // namespace StandardModules::Social_Platform_Plugin::Scripts
