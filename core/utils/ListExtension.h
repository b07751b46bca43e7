#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

class ListExtension {
 public:
  // Whole percents of the fractions (summing to 1) that add up to exactly
  // 100: each is floored and the smallest eligible one takes the deficit.
  static std::vector<int32_t> FloorAsPercentsWithoutDeficit(std::span<const float> raw,
                                                             bool allowZeroPercentIncrement);

  // Cuts from the end or grows with copies of `element` to `size`.
  template <class T>
  static void Resize(std::vector<T>& list, int size, const T& element) {
    if (size < 0) throw std::out_of_range("size");
    auto target = static_cast<size_t>(size);
    if (target < list.size()) {
      list.erase(list.begin() + size, list.end());
    } else if (target > list.size()) {
      list.reserve(target);
      list.insert(list.end(), target - list.size(), element);
    }
  }
};
