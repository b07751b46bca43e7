#pragma once
#include <string>

#include "core/VxGameManager.h"

// The football game's application manager on "__app": the framework's
// manager with this game's ids, tips, links and notification colour, its own
// remote key, and the choice of the player's national team from the IP
// country before the main scene loads.
class VxGameManager : public StandardModule::VxGameManager {
 public:
  // Values that differ per build come from the settings file (flat keys of
  // the same names), read when first asked for.
  struct Statics {
    std::string Environment = "prod";
    std::string GADApplicationIdentifier, FacebookClientToken, AppId;
    std::string notificationIconLarge = "notification_large", notificationIconSmall = "notification_small";
    std::string _amazonAppKey, _amazonBannerUUID, _amazonInterstitialUUID, _amazonBannerTabletUUID;
    std::string AppleId;
  };
  static const Statics& statics();
  static std::string GetAppleId() { return statics().AppleId; }

  // The live manager when it is this game's, else none.
  static VxGameManager* Instance();

  bool _amazonMMBEnabled = true;
  int adsAutoRefreshEnabled = 1;

  bool IsShareThisShotEnabled() { return isHighEndDevice(); }

  void Awake() override;
  platform::DefaultsMap SetUpFirebaseRemoteConfigDefaultValues() override;
  void SetConfigVariables() override;
  void CheckToLoadNextLevel() override;

 private:
  void ChooseTeamFromCountry();
};
