// Activation, enabling, first-frame calls and destruction of scene objects.
#include <algorithm>

#include "engine/EngineImpl.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Appends go, then each child's subtree in child order. A with children B and C, where B has child
// D, gives A, B, D, C.
void Preorder(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) Preorder(c->gameObject(), out);
}

}  // namespace

// May be called again for the same component: awoken_, enabledHookRan_ and startQueued_ skip the
// steps already done. Start is only queued here; RunStartCalls makes the call.
void Engine::Impl::ActivateComponent(Component* c) {
  if (c->isTransform_ || !c->alive()) return;
  if (!c->awoken_) {
    // Set before the hook, so that an activation from inside Awake doesn't run it again.
    c->awoken_ = true;
    if (c->TakesFrameCalls()) {
      c->callIndex_ = callOrder.size();
      callOrder.push_back(c);
    }
    SafeCall([c] { c->Awake(); });
    // Awake may have destroyed the component or deactivated its object; OnEnable and Start must
    // not follow then.
    if (!c->alive() || !c->gameObject_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enabledHookRan_) {
    c->enabledHookRan_ = true;
    SafeCall([c] { c->OnEnable(); });
  }
  if (c->enabled_ && !c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart.emplace_back(c);
  }
}

void Engine::Impl::Activate(GameObject* go) {
  // Objects in order, each object's components in order.
  std::vector<GameObject*> nodes;
  Preorder(go, nodes);
  // Collected before any hook runs, because hooks may change the component lists. A Ref to a
  // component destroyed meanwhile tests false.
  std::vector<Ref<Component>> comps;
  for (GameObject* n : nodes) {
    if (!n->activeInHierarchy()) continue;
    for (auto& c : n->components_) comps.emplace_back(c.get());
  }
  for (auto& c : comps)
    if (c && c->gameObject_->activeInHierarchy()) ActivateComponent(c.get());
}

// Leaves awoken_ and started_ alone, so a later activation repeats OnEnable but not Awake, nor a
// Start that has already run.
void Engine::Impl::Deactivate(GameObject* go) {
  std::vector<GameObject*> nodes;
  Preorder(go, nodes);
  std::vector<Ref<Component>> comps;
  for (GameObject* n : nodes)
    for (auto& c : n->components_) comps.emplace_back(c.get());
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);  // steps end with the object's activity
    if (c->enabledHookRan_) {
      c->enabledHookRan_ = false;
      SafeCall([c] { c->OnDisable(); });
    }
  }
}

void Engine::Impl::RunStartCalls() {
  while (!pendingStart.empty()) {
    // Start may queue further components. They go into the emptied list, not the batch being
    // walked, and the outer loop runs them in this same call.
    auto batch = std::move(pendingStart);
    pendingStart.clear();
    for (auto& ref : batch) {
      Component* c = ref.get();
      if (!c) continue;
      // Cleared before the checks, so that a component skipped as disabled or inactive can be
      // queued again by a later activation.
      c->startQueued_ = false;
      if (c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) continue;
      c->started_ = true;
      SafeCall([c] { c->Start(); });
    }
  }
}

void Engine::Impl::DestroyComponent(Component* c) {
  if (!c->alive()) return;
  if (c->isTransform_) {
    Debug::LogError("Can't destroy Transform component of '" + c->gameObject_->name() + "'.");
    return;
  }
  if (c->enabledHookRan_) {
    c->enabledHookRan_ = false;
    SafeCall([c] { c->OnDisable(); });
  }
  if (c->awoken_) SafeCall([c] { c->OnDestroy(); });
  if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
  // The slot is nulled, not erased, so the callIndex_ of other components stays right until
  // CompactCallOrder. The comparison keeps another component's slot from being cleared.
  if (c->callIndex_ < callOrder.size() && callOrder[c->callIndex_] == c) {
    callOrder[c->callIndex_] = nullptr;
    callOrderDirty = true;
  }
  c->MarkDestroyed();
  c->gameObject_->RemoveComponent(c);
}

void Engine::Impl::DestroyObjectTree(GameObject* go) {
  if (!go->alive()) return;
  std::vector<GameObject*> nodes;
  Preorder(go, nodes);
  // Flagged before the hooks, so an undelayed Object::Destroy on one of these objects from a hook
  // returns without queuing it.
  for (GameObject* n : nodes) n->destroyRequested_ = true;
  std::vector<Ref<Component>> comps;
  for (GameObject* n : nodes)
    for (auto& c : n->components_) comps.emplace_back(c.get());
  // Every OnDisable in the tree comes before the first OnDestroy.
  for (auto& ref : comps)
    if (Component* c = ref.get(); c && c->enabledHookRan_) {
      c->enabledHookRan_ = false;
      SafeCall([c] { c->OnDisable(); });
    }
  for (auto& ref : comps)
    if (Component* c = ref.get(); c && c->awoken_ && !c->isTransform_) SafeCall([c] { c->OnDestroy(); });
  // Hooks may have added children or components: take the tree again.
  nodes.clear();
  Preorder(go, nodes);
  // Must precede the loop that clears parent_, while the link to the surviving parent is still
  // known.
  go->transform_->DetachFromParent();
  for (GameObject* n : nodes) {
    for (auto& c : n->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutinesOf(b);
      if (c->callIndex_ < callOrder.size() && callOrder[c->callIndex_] == c.get()) {
        callOrder[c->callIndex_] = nullptr;
        callOrderDirty = true;
      }
      c->MarkDestroyed();
    }
    n->transform_->parent_ = nullptr;
    detail::HierarchyChanged();
    n->transform_->children_.clear();
    n->MarkDestroyed();
  }
  for (GameObject* n : nodes) {
    auto& list = n->scene_->objects;
    auto it = std::find_if(list.begin(), list.end(), [n](auto& p) { return p.get() == n; });
    if (it != list.end()) {
      // Ownership moves to the graveyard, so the memory outlives this call and hooks still on the
      // stack.
      graveyard.push_back(std::move(*it));
      list.erase(it);
    }
  }
  detail::StructureChanged();
}

void Engine::Impl::ProcessDestroyQueue() {
  while (!destroyQueue.empty()) {
    // Hooks may queue more destruction; the outer loop takes that as a new batch.
    auto batch = std::move(destroyQueue);
    destroyQueue.clear();
    for (auto& ref : batch)
      if (Object* o = ref.get()) {
        if (auto* c = dynamic_cast<Component*>(o))
          DestroyComponent(c);
        else
          o->DestroyNow();
      }
  }
}

void Engine::Impl::CompactCallOrder() {
  if (!callOrderDirty) return;
  // Closes the gaps and renumbers: [A, null, B] becomes [A, B], and B's callIndex_ goes from 2 to
  // 1.
  std::erase(callOrder, nullptr);
  for (size_t i = 0; i < callOrder.size(); ++i) callOrder[i]->callIndex_ = i;
  callOrderDirty = false;
}

void Engine::Impl::RunDelayedDestroys() {
  if (delayedDestroys.empty()) return;
  double now = Time::timeAsDouble();
  std::vector<DelayedDestroy> due;
  std::erase_if(delayedDestroys, [&](DelayedDestroy& d) {
    if (!d.life->object) return true;
    // An entry due at 5.0 goes once now reaches 5.0.
    if (d.due > now) return false;
    due.push_back(d);
    return true;
  });
  // Destroy without a delay only queues the object; ProcessDestroyQueue does the rest.
  for (auto& d : due)
    if (d.life->object) Object::Destroy(d.obj);
}

}  // namespace engine
