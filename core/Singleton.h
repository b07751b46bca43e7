#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "core/FullTypeName.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

// Exactly one live component of type T (the subclass itself), found in the
// loaded scenes or created on first use, kept across scene loads.
// Engine objects are main-thread only; the lock keeps a racing first access
// from creating two objects all the same.
template <class T>
class Singleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (m_ShuttingDown) {
      engine::Debug::LogWarning("[Singleton] Instance '" + FullTypeName<T>() + "' already destroyed. Returning null.");
      return nullptr;
    }
    // Recursive: a subclass's creation hook may ask for its own Instance.
    std::lock_guard lock(m_Lock);
    if (!m_Instance) {
      m_Instance = engine::FindObjectOfType<T>();
      if (!m_Instance) {
        engine::GameObject* go = engine::GameObject::Create(FullTypeName<T>() + " (Singleton)");
        m_Instance = go->AddComponent<T>();
      }
      engine::DontDestroyOnLoad(m_Instance.get());
    }
    return m_Instance.get();
  }

  // The live instance when there is one, as Instance finds it, but never a
  // new one; none after Retire. For callers that only read the manager.
  static T* Existing() {
    if (m_ShuttingDown) return nullptr;
    std::lock_guard lock(m_Lock);
    if (!m_Instance) {
      m_Instance = engine::FindObjectOfType<T>();
      if (m_Instance) engine::DontDestroyOnLoad(m_Instance.get());
    }
    return m_Instance.get();
  }

  // The type stays retired for the rest of the run.
  static void Retire() {
    m_ShuttingDown = true;
    if (T* live = m_Instance.get()) engine::Object::Destroy(live);
  }

  // A second component of T disables itself. Subclasses that declare their
  // own Awake replace this check.
  void Awake() override {
    if (m_Instance) {
      setEnabled(false);
      return;
    }
    m_Instance = engine::FindObjectOfType<T>();
  }

 private:
  static inline std::atomic<bool> m_ShuttingDown{false};
  static inline std::recursive_mutex m_Lock;
  static inline engine::Ref<T> m_Instance;
};
