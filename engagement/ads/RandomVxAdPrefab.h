#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engagement/ads/VxAdPrefab.h"
#include "engine/Component.h"
#include "engine/resources/GameObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// A house-ad host: shows one creative, drawn at random from its templates, as
// the own banner or the own full-screen ad. There is at most one host per
// kind; the ad manager starts and stops it.
class RandomVxAdPrefab : public engine::Behaviour {
 public:
  using VxAdType = StandardModules::Ads::VxAdType;

  static std::map<VxAdType, engine::Ref<RandomVxAdPrefab>>& AdInstances();
  // The registered host of a kind while it exists.
  static RandomVxAdPrefab* Registered(VxAdType type);

  engine::Ref<StandardModules::Ads::VxAdPrefab> currentAd;
  bool rewarded = false;  // closing the ad grants the rewarded ad's reward
  std::vector<std::shared_ptr<engine::GameObjectTemplate>> ads;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Image> adBackdrop;
  engine::Ref<engine::Transform> hostCanvas;
  VxAdType type = VxAdType::VxBanner;
  float adStartTime = -1;

  // Registers the host, or destroys it when its kind already has one.
  void Awake() override;
  // The back key closes a shown ad.
  void LateUpdate() override;

  void StartAd();
  void StopAd();
  void OnClick();
};
