/*
 * Gives each object an id and a shared life record, whose pointer is cleared on destruction so
 * that holders of the record can tell. Destroy queues or schedules the work, while
 * DestroyImmediate does it at once.
 */
#include "engine/Object.h"

#include <atomic>

#include "engine/EngineImpl.h"
#include "engine/Time.h"

namespace engine {
namespace detail {
CloneFixups*& ActiveCloneFixups() {
  thread_local CloneFixups* active = nullptr;
  return active;
}
}  // namespace detail

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<detail::Life>()), id_(g_nextId++) { life_->object = this; }

Object::Object(const Object& other) : Object() { name_ = other.name_; }

Object::~Object() { life_->object = nullptr; }

void Object::MarkDestroyed() {
  destroyed_ = true;
  destroyRequested_ = true;
  life_->object = nullptr;
}

void Object::Destroy(Object* obj, float delay) {
  if (!obj || !obj->alive()) return;
  Engine::Impl& m = Engine::Instance().impl();
  // A delayed request leaves destroyRequested_ unset, so an undelayed Destroy can still come
  // first.
  if (delay > 0) {
    m.delayedDestroys.push_back({obj, obj->life(), Time::timeAsDouble() + delay});
    return;
  }
  if (obj->destroyRequested_) return;
  obj->destroyRequested_ = true;
  m.destroyQueue.emplace_back(obj);
}

void Object::DestroyImmediate(Object* obj) {
  if (obj && obj->alive()) obj->DestroyNow();
}

}  // namespace engine
