/*
 * Grows the list of worlds by copying a template object, filling the copy and making room for it
 * in the content.
 */
#include "carried_over/levelmap/WorldScrollView.h"

#include "carried_over/levelmap/WorldButton.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"

namespace Assets::Plugins::SmartLevelsMap::Scripts {

void WorldScrollView::AddButton(const std::string& name, const std::string& levelText, int32_t worldNumber,
                                const std::optional<std::string>& iconName) {
  if (!Button_Template) {
    engine::Debug::LogError("[LevelMap] The world list has no button template");
    return;
  }
  engine::GameObject* button = engine::Instantiate(Button_Template.get());
  button->SetActive(true);
  if (auto* world = button->GetComponent<WorldButton>()) world->SetName(name, levelText, worldNumber, iconName);
  engine::Transform* t = button->transform();
  // The parent comes first because the scale and position set next are relative to it.
  t->SetParent(Button_Template->transform()->parent());
  t->setLocalScale({1, 1, 1});
  engine::Vector3 at = t->localPosition();
  // Only the depth is reset; x and y stay as they are after the change of parent.
  t->setLocalPosition({at.x, at.y, 0});
  button->setName(std::to_string(worldNumber));
  buttons.emplace_back(button);
  ++totalButtons;
  if (ScrollView) {
    engine::Vector2 size = ScrollView->sizeDelta();
    // Three added buttons at the default height of 190 make the content 570 taller.
    ScrollView->setSizeDelta({size.x, size.y + static_cast<float>(buttonHeight)});
  }
}

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
