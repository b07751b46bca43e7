#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
struct TreeCopier;
class Collider;
struct Collision;

// Something attached to a scene object. The engine calls the hooks below;
// a subclass overrides the ones it needs (and may call the base's).
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);  // copies fields; the copy is not attached yet
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics and animation hooks.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnAnimatorMove() {}
  virtual void OnAnimatorIK(int /*layer*/) {}

  // False for kinds that override none of the per-frame and application
  // hooks (meshes, renderers, colliders): the frame loop then passes them
  // by instead of asking each one every frame.
  virtual bool TakesFrameCalls() const { return true; }

  // Engine-side copy of a component, for Instantiate; null when the type
  // cannot be copied.
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  Cloner cloner() const { return cloner_; }

 protected:
  void DestroyNow() override;

 private:
  friend class GameObject;
  friend class Engine;
  friend struct TreeCopier;
  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledHookRan_ = false;  // OnEnable ran without a matching OnDisable
  bool isTransform_ = false;
  size_t callIndex_ = static_cast<size_t>(-1);  // place in the engine's call order
};

class Coroutine;
class CoroutineHandle;

// A scripted component: adds resumable steps, timed invocations of named
// members, and messages by name.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) = default;
  ~Behaviour() override;

  CoroutineHandle StartCoroutine(Coroutine routine);
  void StopCoroutine(const CoroutineHandle& handle);
  void StopAllCoroutines();

  // Members are named with RegisterMessage; invocations follow scaled time.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Calls the named member; false when this behaviour has none of that name.
  bool CallMessage(const std::string& method);
  bool HasMessage(const std::string& method) const { return messages_.count(method) != 0; }
  // The same for members that take a text.
  bool CallMessage(const std::string& method, const std::string& text);
  bool HasTextMessage(const std::string& method) const { return textMessages_.count(method) != 0; }

 protected:
  template <class C>
  void RegisterMessage(const std::string& name, void (C::*method)()) {
    static_assert(std::is_base_of_v<Behaviour, C>);
    messages_[name] = [method](Behaviour* self) { (static_cast<C*>(self)->*method)(); };
  }
  template <class C>
  void RegisterMessage(const std::string& name, void (C::*method)(const std::string&)) {
    static_assert(std::is_base_of_v<Behaviour, C>);
    textMessages_[name] = [method](Behaviour* self, const std::string& text) { (static_cast<C*>(self)->*method)(text); };
  }

 private:
  // Stored without `this`, so an instantiated copy calls its own members.
  std::map<std::string, std::function<void(Behaviour*)>> messages_;
  std::map<std::string, std::function<void(Behaviour*, const std::string&)>> textMessages_;
};

}  // namespace engine
