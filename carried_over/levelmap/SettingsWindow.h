#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Assets::Plugins::SmartLevelsMap::Scripts {

// The level map's settings window: the player's figures, and buttons of
// which only the privacy policy does something.
class SettingsWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> GamesWon, GamesPlayed, BestTime;
  engine::Ref<engine::Button> ButtonNewGame, ButtonResume, ButtonShareApp, ButtonPrivacy, ButtonClose;
  engine::Ref<engine::RectTransform> PrivacyPolicy;
  bool mute = false;
  float returnTimeout = 1000;

  // The privacy-policy page of the game these screens came from.
  static std::string PrivacyPolicyUrl();

  void Start() override;
  void Update() override;
  void Show();
  void Hide();
  void MainMenu() {}
};

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
