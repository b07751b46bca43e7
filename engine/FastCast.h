#pragma once
// dynamic_cast for look-ups that run every frame: where a kind of object
// sits inside each concrete type is found once per type (with dynamic_cast)
// and then only read back, so a look-up costs a table read instead of a
// walk of the class tree with a name comparison per base.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

namespace engine::detail {

template <class T, class From>
T* FastCast(From* p) {
  if (!p) return nullptr;
  constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  const std::type_info* type = &typeid(*p);
  auto it = offsets.find(type);
  if (it == offsets.end()) {
    T* t = dynamic_cast<T*>(p);
    std::ptrdiff_t offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : kNone;
    it = offsets.emplace(type, offset).first;
  }
  if (it->second == kNone) return nullptr;
  return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(p)) + it->second);
}

}  // namespace engine::detail
