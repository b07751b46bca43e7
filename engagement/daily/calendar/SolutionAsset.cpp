/*
 * Reads a text resource into lines and hands out random pairs of them. Load yields nothing for an
 * empty path or a missing asset, so a SolutionAsset it returns has its text already split.
 */
#include "engagement/daily/calendar/SolutionAsset.h"

#include <sstream>

#include "engine/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace Standardmodules::VxDailyChallenge::Calendar {

std::optional<SolutionAsset> SolutionAsset::Load(const std::string& resourcePath) {
  if (resourcePath.empty()) return std::nullopt;
  auto asset = engine::Resources::Load<engine::TextAsset>(resourcePath);
  if (!asset) return std::nullopt;
  return SolutionAsset(asset->text);
}

SolutionAsset::SolutionAsset(const std::string& text) {
  std::istringstream in(text);
  // A newline at the very end adds no extra empty line, but a carriage return before a newline
  // stays in the line.
  for (std::string line; std::getline(in, line);) lines_.push_back(line);
}

std::optional<std::pair<std::string, std::string>> SolutionAsset::RandomSolution() const {
  // Integer division leaves out an unpaired last line: five lines give two pairs, starting at
  // index 0 or 2.
  const int pairs = static_cast<int>(lines_.size() / 2);
  if (pairs == 0) return std::nullopt;
  // The drawn number must stay below pairs, so this relies on Range excluding its upper bound.
  const size_t first = static_cast<size_t>(engine::Random::Range(0, pairs)) * 2;
  // Drops the last character whatever it is; the empty check avoids the length wrapping below
  // zero.
  auto cut = [](const std::string& line) { return line.empty() ? line : line.substr(0, line.size() - 1); };
  return std::pair{cut(lines_[first]), cut(lines_[first + 1])};
}

}  // namespace Standardmodules::VxDailyChallenge::Calendar
