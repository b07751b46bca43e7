#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/SceneVersions.h"

namespace engine {

class Object;

namespace detail {
// Shared between an engine object and every handle to it; cleared when the
// object is destroyed, so handles test empty from then on.
struct Life {
  Object* object = nullptr;
};

// Set while Instantiate copies components: handles copied meanwhile are
// recorded so they can be pointed at the copies of the objects they name.
struct CloneFixups {
  struct Entry {
    const void* handle;                      // the copied handle
    Object* target;                          // what it names
    std::function<void(Object*)> retarget;  // points it at the target's copy
  };
  std::vector<Entry> entries;
  // A handle that dies during the copy (a temporary) must not be retargeted.
  void Forget(const void* handle) {
    std::erase_if(entries, [handle](const Entry& e) { return e.handle == handle; });
  }
};
CloneFixups*& ActiveCloneFixups();
}  // namespace detail

// Base of everything the engine owns: scene objects and components.
class Object {
 public:
  Object();
  Object(const Object& other);  // a copy is a new object with the same name
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::string& name() const { return name_; }
  void setName(std::string n) {
    name_ = std::move(n);
    detail::HierarchyChanged();  // paths by name may lead elsewhere now
  }
  uint64_t GetInstanceID() const { return id_; }
  bool alive() const { return life_->object != nullptr && !destroyed_; }
  // True once Destroy was called, even before the end of the frame.
  bool destroyRequested() const { return destroyRequested_; }

  // Deferred to the end of the frame (or after `delay` seconds of game time).
  static void Destroy(Object* obj, float delay = 0.0f);
  static void DestroyImmediate(Object* obj);

  const std::shared_ptr<detail::Life>& life() const { return life_; }

 protected:
  friend class Engine;
  friend class GameObject;
  virtual void DestroyNow() = 0;  // runs the destruction hooks, detaches
  void MarkDestroyed();

 private:
  std::shared_ptr<detail::Life> life_;
  std::string name_;
  uint64_t id_;
  bool destroyed_ = false;
  bool destroyRequested_ = false;
};

// A weak handle to an engine object: tests empty once the object has been
// destroyed. Copies made while a template is instantiated follow the copy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: handles are made from plain pointers everywhere
    if (p) life_ = static_cast<const Object*>(p)->life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : life_(o.lifeToken()), ptr_(o.rawPointer()) {}  // NOLINT
  Ref(const Ref& o) : life_(o.life_), ptr_(o.ptr_) { RecordForClone(); }
  Ref& operator=(const Ref& o) {
    life_ = o.life_;
    ptr_ = o.ptr_;
    RecordForClone();
    return *this;
  }
  Ref(Ref&& o) noexcept : life_(std::move(o.life_)), ptr_(std::exchange(o.ptr_, nullptr)) { RecordForClone(); }
  Ref& operator=(Ref&& o) noexcept {
    life_ = std::move(o.life_);
    ptr_ = std::exchange(o.ptr_, nullptr);
    RecordForClone();
    return *this;
  }
  ~Ref() {
    if (auto* fix = detail::ActiveCloneFixups()) fix->Forget(this);
  }

  T* get() const { return (life_ && life_->object) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  const std::shared_ptr<detail::Life>& lifeToken() const { return life_; }
  T* rawPointer() const { return ptr_; }

 private:
  void RecordForClone() {
    if (auto* fix = detail::ActiveCloneFixups(); fix && life_ && life_->object)
      // The copy has the original's type, so T sits at the same offset in it
      // (and T may be incomplete where the handle is copied).
      fix->entries.push_back({this, life_->object,
                              [this, offset = reinterpret_cast<const char*>(ptr_) -
                                              reinterpret_cast<const char*>(life_->object)](Object* copy) {
                                ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + offset);
                                life_ = copy->life();
                              }});
  }
  std::shared_ptr<detail::Life> life_;
  T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
  return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
  return a.get() == nullptr;
}

}  // namespace engine
