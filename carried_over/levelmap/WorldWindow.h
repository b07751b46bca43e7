/*
 * Declares a menu window that works through references to other scene objects. Each reference used
 * by its code is tested first, so an unset one turns that action into a no-op.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Assets::Plugins::SmartLevelsMap::Scripts {

class SettingsWindow;
class WorldScrollView;

// The world menu window over the level map.
class WorldWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> LabelHeader, LabelMain;
  // The type is written with its namespace because the member takes the same name inside the
  // class.
  engine::Ref<Scripts::WorldScrollView> WorldScrollView;
  engine::Ref<engine::Button> ButtonNewGame;
  engine::Ref<SettingsWindow> Settings;
  engine::Ref<engine::GameObject> Sound;
  engine::Ref<engine::Button> ButtonResume, ButtonRestartGame, ButtonToggleSound;
  engine::Ref<engine::GameObject> MenuGameObject;  // the menu's root
  bool mute = false;

  void Start() override;
  void Show();
  void WorldMenu();
  void Hide();
  void HideSettings();
  void ShowSettings() {}
};

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
