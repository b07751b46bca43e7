#pragma once
#include <optional>
#include <random>
#include <ranges>
#include <span>
#include <string_view>
#include <vector>

#include "core/utils/VxMethods.h"
#include "engine/Random.h"

namespace StandardModule {

class ExtensionMethods {
 public:
  using Seed = standardmodules::Utils::Seed;

  // True for a missing, empty or blank text and for "{}" and "[]".
  static bool IsNullWhiteSpaceOrEmptyJson(std::optional<std::string_view> text);

  // Uniform in [minInclusive, maxExclusive). With seeds, the same seeds
  // always give the same number; without, the draw comes from the engine's
  // one random source. `random` is not used.
  static int Range(std::mt19937_64& random, int minInclusive, int maxExclusive, std::span<const Seed> seeds = {});
  // Uniform in [minInclusive, maxExclusive), seeded the same way.
  static float Range(float minInclusive, float maxExclusive, std::span<const Seed> seeds = {});

  // An element drawn with the engine's random source; the element kind's
  // default when the sequence is empty.
  template <std::ranges::input_range Sequence>
  static std::ranges::range_value_t<Sequence> RandomElement(const Sequence& sequence) {
    std::vector<std::ranges::range_value_t<Sequence>> items(std::ranges::begin(sequence), std::ranges::end(sequence));
    if (items.empty()) return {};
    return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
  }

  template <class Map, class Key, class Value>
  static void Set(Map& map, const Key& key, Value&& value) {
    map.insert_or_assign(key, std::forward<Value>(value));
  }
};

}  // namespace StandardModule
