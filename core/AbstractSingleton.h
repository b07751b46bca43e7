#pragma once
#include <atomic>
#include <memory>
#include <mutex>

// One lazily created instance of a plain class T (the subclass itself,
// default-constructible).
template <class T>
class AbstractSingleton {
 public:
  virtual ~AbstractSingleton() = default;

  static T& Instance() {
    T* current = instance.load(std::memory_order_acquire);
    if (!current) {
      std::lock_guard lock(instanceLock);
      current = instance.load(std::memory_order_relaxed);
      if (!current) {
        owner = std::make_unique<T>();
        current = owner.get();
        instance.store(current, std::memory_order_release);
        current->init();
      }
    }
    return *current;
  }

  // The subclass's set-up, called once right after creation.
  virtual void init() {}

 private:
  static inline std::mutex instanceLock;
  static inline std::unique_ptr<T> owner;
  static inline std::atomic<T*> instance{nullptr};
};
