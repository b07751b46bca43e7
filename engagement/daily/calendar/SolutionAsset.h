#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Standardmodules::VxDailyChallenge::Calendar {

// The solution lines of a text asset (the settings' one-card or three-card
// text), read in pairs.
class SolutionAsset {
 public:
  // None when the resource is missing.
  static std::optional<SolutionAsset> Load(const std::string& resourcePath);
  explicit SolutionAsset(const std::string& text);

  const std::vector<std::string>& lines() const { return lines_; }
  // A random pair of consecutive lines (a line and the next, from an even
  // line), each without its last character; none without two lines.
  std::optional<std::pair<std::string, std::string>> RandomSolution() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace Standardmodules::VxDailyChallenge::Calendar
