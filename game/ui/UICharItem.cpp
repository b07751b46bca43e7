/*
 * Toggles the carousel between page 0 and a random later page, tracked in its own index.
 */
#include "game/ui/UICharItem.h"

#include "engine/Random.h"

void UICharItem::OnItemClick() {
  index = index != 0 ? 0 : engine::Random::Range(1, 6);
  if (snap) snap->GoToPage(index);
}
