#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Assets::Plugins::SmartLevelsMap::Scripts {

// The scrolling list of worlds, each a copy of the button template.
class WorldScrollView : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Button_Template;
  engine::Ref<engine::RectTransform> ScrollView;  // the list's content
  std::vector<std::string> NameList;
  std::vector<engine::Ref<engine::GameObject>> buttons;
  int32_t totalButtons = 0;
  int32_t buttonHeight = 190;

  // A shown copy of the template beside it, named after the world's number,
  // and the content one button taller.
  void AddButton(const std::string& name, const std::string& levelText, int32_t worldNumber,
                 const std::optional<std::string>& iconName);
  void ButtonClicked(int32_t /*number*/) {}
  void UpdateButtonStates() {}
  void Start() override {}
};

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
