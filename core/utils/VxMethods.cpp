/*
 * Turns a list of mixed values into one 32-bit hash: a Seed already holds its own hash, and Hash
 * joins those as decimal text and runs TextHash over it, so the seeds 5 and -3 are hashed as
 * "5-3".
 */
#include "core/utils/VxMethods.h"

#include <cstring>
#include <functional>

#include "core/ArgumentException.h"

namespace standardmodules::Utils {

Seed::Seed(const char* text) : hash_(text ? VxMethods::TextHash(text) : 0) {}

Seed::Seed(std::string_view text) : hash_(VxMethods::TextHash(text)) {}

Seed Seed::Identity(const void* object) {
  Seed seed;
  if (object) seed.hash_ = Seed(reinterpret_cast<uintptr_t>(object)).hash_;
  return seed;
}

int32_t VxMethods::Hash(std::span<const Seed> seeds) {
  if (seeds.empty()) throw ArgumentException("Range requires at least one seed value");
  std::string text;
  for (const Seed& seed : seeds) text += std::to_string(seed.hash());
  return TextHash(text);
}

int32_t VxMethods::Hash(const Seeds* seeds) {
  if (!seeds) throw ArgumentNullException("seeds", "Range seed cannot be null");
  return Hash(std::span<const Seed>(*seeds));
}

int32_t VxMethods::TextHash(std::string_view text) {
  uint32_t hash = 2166136261u;
  // Unsigned, so that a byte above 127 does not sign-extend into the high bits at the XOR.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int32_t>(hash);
}

}  // namespace standardmodules::Utils
