/*
 * Draws random numbers from the engine's shared generator, or from a fresh one seeded by a hash
 * when seeds are given. It also tests texts for being blank or an empty JSON value.
 */
#include "core/utils/ExtensionMethods.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace StandardModule {
namespace {

// A generator of its own for seeded draws, so they never disturb the
// engine's sequence.
std::mt19937 SeededGenerator(std::span<const ExtensionMethods::Seed> seeds) {
  return std::mt19937(static_cast<uint32_t>(standardmodules::Utils::VxMethods::Hash(seeds)));
}

}  // namespace

bool ExtensionMethods::IsNullWhiteSpaceOrEmptyJson(std::optional<std::string_view> text) {
  if (!text) return true;
  if (*text == "{}" || *text == "[]") return true;
  // all_of is true for an empty range, so empty text counts as blank. The unsigned char parameter
  // keeps isspace defined for bytes above 127.
  return std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

int ExtensionMethods::Range(std::mt19937_64& /*random*/, int minInclusive, int maxExclusive,
                            std::span<const Seed> seeds) {
  if (minInclusive > maxExclusive) throw std::out_of_range("'minValue' cannot be greater than maxValue.");
  if (minInclusive == maxExclusive) return minInclusive;
  // The distribution includes both ends, hence the minus 1. Equal bounds have returned already, as
  // they would put the upper end below the lower.
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  if (seeds.empty()) return draw(engine::Random::Generator());
  auto generator = SeededGenerator(seeds);
  return draw(generator);
}

float ExtensionMethods::Range(float minInclusive, float maxExclusive, std::span<const Seed> seeds) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  float r;
  if (seeds.empty()) {
    r = unit(engine::Random::Generator());
  } else {
    auto generator = SeededGenerator(seeds);
    r = unit(generator);
  }
  r = std::min(r, std::nextafter(1.0f, 0.0f));  // float rounding may reach 1
  // A draw of 0.25 between 2 and 10 gives 4.
  return r * (maxExclusive - minInclusive) + minInclusive;
}

}  // namespace StandardModule
