#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace Corvane::Game::Extensions {

class IListExtensions {
 public:
  template <class T>
  static std::vector<T> Copy(const std::vector<T>& list) {
    return list;
  }

  // The default when the list is empty.
  template <class T>
  static T Last(const std::vector<T>& list) {
    return list.empty() ? T{} : list.back();
  }

  // At or past the end: the default and the list unchanged.
  template <class T>
  static T PopAt(std::vector<T>& list, int index) {
    if (index < 0) throw std::out_of_range("index");
    if (static_cast<size_t>(index) >= list.size()) return T{};
    T item = std::move(list[static_cast<size_t>(index)]);
    list.erase(list.begin() + index);
    return item;
  }

  template <class T>
  static T Pop(std::vector<T>& list) {
    return PopAt(list, static_cast<int>(list.size()) - 1);
  }

  // Forward Fisher-Yates on the engine's random source.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i + 1 < count; ++i) {
      int j = engine::Random::Range(i, count);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }
};

}  // namespace Corvane::Game::Extensions
