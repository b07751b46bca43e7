#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::For(const GameObject* go) {
  Effect e;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      e.alpha *= g->alpha();
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
