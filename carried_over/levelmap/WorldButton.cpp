/*
 * Fills one entry of the world list with its texts and, if it can be loaded, its icon.
 */
#include "carried_over/levelmap/WorldButton.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Assets::Plugins::SmartLevelsMap::Scripts {

void WorldButton::SetName(const std::string& name, const std::string& levelText, int32_t worldNumber,
                          const std::optional<std::string>& iconName) {
  Name = name;
  WorldNumber = worldNumber;
  if (ButtonText) ButtonText->setText(name);
  if (InfoText) InfoText->setText(levelText);
  // The shadow comes on first, so both early returns below leave it showing, even on an entry
  // whose earlier icon had switched it off.
  if (WorldIconShadow) WorldIconShadow->SetActive(true);
  if (!iconName) return;
  auto picture = engine::Resources::Load<engine::Sprite>(*iconName);
  if (!picture) {
    // The shadow stays rather than an empty frame.
    engine::Debug::LogWarning("[LevelMap] No world icon " + *iconName);
    return;
  }
  if (WorldIcon) WorldIcon->setSprite(picture);
  // The shadow goes off even when there is no WorldIcon to take the picture.
  if (WorldIconShadow) WorldIconShadow->SetActive(false);
}

}  // namespace Assets::Plugins::SmartLevelsMap::Scripts
