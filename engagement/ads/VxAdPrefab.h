#pragma once
#include <string>

#include "engagement/ads/GameLinking.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"

namespace StandardModules::Ads {

enum class VxAdType { VxBanner = 0, VxInterstitial = 1 };
const char* VxAdTypeName(VxAdType type);

// One house-ad creative: a picture of one of the maker's games that opens
// its store page when tapped.
class VxAdPrefab : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> adImage;
  GameLinking::Games game = GameLinking::Games::Tessary;

  // Each time the creative shows: a log line and an "Ad View".
  void OnEnable() override;
  void OnClick(const std::string& adType);
};

}  // namespace StandardModules::Ads
