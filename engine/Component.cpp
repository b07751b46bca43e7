/*
 * Ties a component to its scene object and turns changes of its enabled flag into hook calls.
 */
#include "engine/Component.h"

#include "engine/EngineImpl.h"

namespace engine {

// Only the enabled flag is carried over; attachment, lifecycle flags and cloner keep their
// defaults.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Until it is awake on an active object, only the flag changes.
  if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy() || !alive()) return;
  Engine::Impl& m = Engine::Instance().impl();
  if (on) {
    m.ActivateComponent(this);
  } else if (enabledHookRan_) {
    // Cleared before the hook, so re-entry finds it already down.
    enabledHookRan_ = false;
    SafeCall([this] { OnDisable(); });
  }
}

void Component::DestroyNow() { Engine::Instance().impl().DestroyComponent(this); }

}  // namespace engine
