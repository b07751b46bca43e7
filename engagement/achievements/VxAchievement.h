#pragma once
#include <functional>
#include <string>

namespace StandardModules::Social_Platform_Plugin::Scripts {

// One achievement of a game: its ids on both stores, its count so far (asked
// of the game each time) and the count that completes it.
class VxAchievement {
 public:
  VxAchievement(std::string canonicalName, std::string iOSid, std::string androidId, std::function<int()> getNumerator,
                int denominator);

  std::string _iOSid;
  std::string _androidId;
  std::function<int()> _getNumerator;
  int _denominator = 0;
  int _award = 0;  // not read
  std::string CanonicalName;

  const std::string& ID() const { return _androidId; }
  const std::string& TrackingName() const { return _iOSid; }
  // Whole percent, floored; 0 (with an error line) for a denominator of 0.
  int GetProgress() const;
  std::string ToString() const;
};

}  // namespace StandardModules::Social_Platform_Plugin::Scripts
