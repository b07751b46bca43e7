#include "engine/Random.h"

#include "engine/MainThread.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  static std::mt19937_64 gen{std::random_device{}()};
  if (IsMainThread()) return gen;
  // The shared source belongs to the frame loop; a worker draws from its own.
  thread_local std::mt19937_64 worker{std::random_device{}()};
  return worker;
}

void Random::InitState(uint64_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
  return static_cast<int>(d(Generator()));
}

float Random::value() {
  // 24 random bits over 2^24 - 1: both 0 and 1 can come out
  uint64_t bits = Generator()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
