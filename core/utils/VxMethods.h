#pragma once
#include <bit>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace standardmodules::Utils {

// One seed value reduced to its hash: numbers hash to themselves, texts to
// a fixed text hash (the same in every run), nothing to 0, and objects to
// their identity (the same within one run only).
class Seed {
 public:
  Seed(std::nullptr_t) {}  // NOLINT: seeds are listed as plain values
  template <std::integral I>
  Seed(I value) {  // NOLINT
    if constexpr (sizeof(I) <= 4) {
      hash_ = static_cast<int32_t>(value);
    } else {
      auto bits = static_cast<uint64_t>(value);
      hash_ = static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
    }
  }
  Seed(float value) : hash_(std::bit_cast<int32_t>(value == 0.0f ? 0.0f : value)) {}  // NOLINT
  Seed(double value) : Seed(std::bit_cast<int64_t>(value == 0.0 ? 0.0 : value)) {}   // NOLINT
  Seed(const char* text);                                                            // NOLINT
  Seed(const std::string& text) : Seed(std::string_view(text)) {}                   // NOLINT
  Seed(std::string_view text);                                                       // NOLINT
  static Seed Identity(const void* object);

  int32_t hash() const { return hash_; }

 private:
  Seed() = default;
  int32_t hash_ = 0;
};

using Seeds = std::vector<Seed>;

class VxMethods {
 public:
  // The hash of the seeds' hashes written out one after the other.
  // An empty list is an argument error.
  static int32_t Hash(std::span<const Seed> seeds);
  // A missing list is an argument error too.
  static int32_t Hash(const Seeds* seeds);

  // 32-bit FNV-1a of the UTF-8 bytes: stable across runs and builds.
  static int32_t TextHash(std::string_view text);
};

}  // namespace standardmodules::Utils
