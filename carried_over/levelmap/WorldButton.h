#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Assets::Plugins::SmartLevelsMap::Scripts {

class WorldScrollView;

// One world of the world list: its name, its levels, its icon.
class WorldButton : public engine::Behaviour {
 public:
  std::string Name;
  engine::Ref<engine::Text> ButtonText, InfoText, LevelText;
  int32_t WorldNumber = 0;
  engine::Ref<WorldScrollView> ScrollView;
  engine::Ref<engine::GameObject> BackgroundImage, Lock, ProgressBar;
  engine::Ref<engine::RectTransform> ProgressBarBackground, ProgressBarPerecent;
  engine::Ref<engine::Image> WorldIcon;
  engine::Ref<engine::GameObject> WorldIconShadow;

  // Shows the name and the level text; with an icon the picture of that
  // resource replaces the icon's shadow.
  void SetName(const std::string& name, const std::string& levelText, int32_t worldNumber,
               const std::optional<std::string>& iconName);
  void Button_Click() {}
};

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
