#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's one random source. Seeded from the system at start; tests and
// the demo seed it with InitState. Worker threads draw from a source of their
// own, seeded from the system.
class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);             // max <= min gives min
  static float Range(float minInclusive, float maxInclusive);       // both ends reachable
  static float value();                                             // [0, 1]
  static std::mt19937_64& Generator();
};

}  // namespace engine
