// The parts of the ad manager that do not depend on the game's subclass.
#include "engagement/ads/VxGameAdManager.inl"

namespace StandardModule {

const char* BannerAdPositionName(BannerAdPosition position) {
  switch (position) {
    case BannerAdPosition::Top: return "Top";
    case BannerAdPosition::Bottom: return "Bottom";
    case BannerAdPosition::Center: return "Center";
  }
  return "";
}

std::string VxAdsABName(VxGameManager::VxAdsAB group) {
  switch (group) {
    case VxGameManager::VxAdsAB::DontUseVxAtAll: return "DontUseVxAtAll";
    case VxGameManager::VxAdsAB::FirstSession120Seconds: return "FirstSession120Seconds";
  }
  return std::to_string(static_cast<int>(group));  // a group the names do not cover, as a number
}

}  // namespace StandardModule
