#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Objects below `root` (or it) that carry a size fitter or a layout group,
// whether active or not: most trees have none, and then nothing is walked.
std::vector<const GameObject*> HoldersBelow(const GameObject* root) {
  std::vector<const GameObject*> holders;
  auto take = [&](const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
      if (t->gameObject() == root) {
        holders.push_back(go);
        return;
      }
  };
  for (ContentSizeFitter* f : FindObjectsOfType<ContentSizeFitter>(true)) take(f->gameObject());
  for (LayoutGroup* g : FindObjectsOfType<LayoutGroup>(true)) take(g->gameObject());
  std::sort(holders.begin(), holders.end());
  return holders;
}

void Layout(GameObject* go, const std::vector<const GameObject*>& holders) {
  if (!go->activeSelf()) return;
  if (std::binary_search(holders.begin(), holders.end(), go)) {
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
      if (f->enabled()) f->SetLayout();
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
      if (g->enabled()) g->SetLayout();
  }
  for (Transform* c : go->transform()->children()) Layout(c->gameObject(), holders);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (!root) return;
  std::vector<const GameObject*> holders = HoldersBelow(root->gameObject());
  if (!holders.empty()) Layout(root->gameObject(), holders);
  root->SyncTree();
}

}  // namespace engine
