#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::For(const GameObject* go) {
  Effect e;
  // Every group of the scenes, in component order: usually a handful, so a
  // widget asking each frame compares objects instead of casting components.
  const std::vector<detail::FoundComponent>& groups = detail::ComponentsOfKind<CanvasGroup>();
  if (groups.empty()) return e;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (const detail::FoundComponent& found : groups) {
      auto* g = static_cast<CanvasGroup*>(found.asKind);
      if (found.component->gameObject() != t->gameObject() || !g->alive() || !g->enabled()) continue;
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
