#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine {

// A multicast callback. Handlers are added and removed by identity (an
// object and its member, or the token Add returned); a raise calls the
// handlers present when it began, skips those removed meanwhile, and never
// calls one whose engine object was destroyed.
template <class... Args>
class Event {
 public:
  using Token = uint64_t;

  Token Add(std::function<void(Args...)> fn, const void* owner = nullptr) {
    return Push(std::move(fn), owner, {}, nullptr);
  }
  // Owned by an engine object: never called once the object is destroyed.
  Token Add(std::function<void(Args...)> fn, const Object* owner) {
    return Push(std::move(fn), owner, {}, owner ? owner->life() : nullptr);
  }
  Token Add(std::function<void(Args...)> fn, std::nullptr_t) { return Push(std::move(fn), nullptr, {}, nullptr); }

  template <class C>
  void Add(C* obj, void (C::*method)(Args...)) {
    if (!obj) return;
    std::shared_ptr<detail::Life> life;
    if constexpr (std::is_base_of_v<Object, C>) life = static_cast<Object*>(obj)->life();
    Push([obj, method](Args... a) { (obj->*method)(a...); }, obj, KeyOf(method), std::move(life));
  }

  template <class C>
  void Remove(C* obj, void (C::*method)(Args...)) {
    auto key = KeyOf(method);
    for (auto& h : handlers_)
      if (!h.removed && h.owner == obj && h.key == key) {
        h.removed = true;  // one registration per removal, as delegates do
        break;
      }
    Compact();
  }

  void Remove(Token t) {
    for (auto& h : handlers_)
      if (h.token == t) h.removed = true;
    Compact();
  }

  void RemoveAll(const void* owner) {
    for (auto& h : handlers_)
      if (h.owner == owner) h.removed = true;
    Compact();
  }

  void Clear() {
    for (auto& h : handlers_) h.removed = true;
    Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& h : handlers_)
      if (Live(h)) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) {
    ++raising_;
    struct Done {
      Event* e;
      ~Done() {
        --e->raising_;
        e->Compact();
      }
    } done{this};
    size_t n = handlers_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!Live(handlers_[i])) continue;
      auto fn = handlers_[i].fn;  // the handler may remove itself
      fn(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  using Key = std::vector<unsigned char>;
  struct Handler {
    Token token;
    const void* owner;
    Key key;
    std::shared_ptr<detail::Life> life;
    std::function<void(Args...)> fn;
    bool removed = false;
  };

  template <class M>
  static Key KeyOf(M method) {
    Key k(sizeof(M));
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }

  static bool Live(const Handler& h) { return !h.removed && (!h.life || h.life->object); }

  Token Push(std::function<void(Args...)> fn, const void* owner, Key key, std::shared_ptr<detail::Life> life) {
    Token t = ++next_;
    handlers_.push_back({t, owner, std::move(key), std::move(life), std::move(fn)});
    return t;
  }

  void Compact() {
    if (raising_ == 0) std::erase_if(handlers_, [](const Handler& h) { return !Live(h); });
  }

  std::vector<Handler> handlers_;
  Token next_ = 0;
  int raising_ = 0;
};

}  // namespace engine
