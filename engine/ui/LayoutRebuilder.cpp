#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void Layout(GameObject* go) {
  if (!go->activeSelf()) return;
  for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->SetLayout();
  for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
    if (g->enabled()) g->SetLayout();
  for (Transform* c : go->transform()->children()) Layout(c->gameObject());
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (!root) return;
  Layout(root->gameObject());
  root->SyncTree();
}

}  // namespace engine
