/*
 * Lays out a tree in one walk from the top, then syncs it. Holders lists the objects that have a
 * fitter or a group; AnyBelow uses the list to skip trees without one, and Layout to skip the
 * component lookups on other objects. Parents are laid out before children because a child group
 * reads the rectangle its parent has just given it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Objects that carry a size fitter or a layout group, whether active or
// not, sorted.
std::vector<const GameObject*> Holders() {
  std::vector<const GameObject*> holders;
  for (ContentSizeFitter* f : FindObjectsOfType<ContentSizeFitter>(true)) holders.push_back(f->gameObject());
  for (LayoutGroup* g : FindObjectsOfType<LayoutGroup>(true)) holders.push_back(g->gameObject());
  // Layout looks objects up by binary search, which needs this order; repeated entries do no harm.
  std::sort(holders.begin(), holders.end());
  return holders;
}

// Most trees hold none, and then nothing is walked.
bool AnyBelow(const GameObject* root, const std::vector<const GameObject*>& holders) {
  for (const GameObject* go : holders)
    for (const Transform* t = go->transform(); t; t = t->parent())
      if (t->gameObject() == root) return true;
  return false;
}

void Layout(GameObject* go, const std::vector<const GameObject*>& holders) {
  if (!go->activeSelf()) return;
  if (std::binary_search(holders.begin(), holders.end(), go)) {
    // Fitters run before groups, so a group on the same object works in the rectangle the fitter
    // leaves.
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
      if (f->enabled()) f->SetLayout();
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
      if (g->enabled()) g->SetLayout();
  }
  for (Transform* c : go->transform()->children()) Layout(c->gameObject(), holders);
}

void RebuildWith(RectTransform* root, const std::vector<const GameObject*>& holders) {
  if (AnyBelow(root->gameObject(), holders)) Layout(root->gameObject(), holders);
  // Runs even when there was nothing to lay out.
  root->SyncTree();
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (root) RebuildWith(root, Holders());
}

void LayoutRebuilder::Rebuild(const std::vector<RectTransform*>& roots) {
  const std::vector<const GameObject*> holders = Holders();
  for (RectTransform* root : roots)
    if (root) RebuildWith(root, holders);
}

}  // namespace engine
