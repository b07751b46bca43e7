#pragma once
#include <string>
#include <string_view>
#include <vector>

// Tells whether a player-chosen text contains a listed word. Case, leetspeak
// digits, repeated letters and separators between letters do not hide one.
class ProfanityFilter {
 public:
  explicit ProfanityFilter(std::vector<std::string> words);
  // One word a line; blank lines and lines starting with '#' are skipped.
  // Throws std::runtime_error when the file cannot be read.
  static ProfanityFilter FromFile(const std::string& path);
  // The shipped list, <assets>/profanity/words.txt, read once.
  static const ProfanityFilter& Shipped();

  bool ContainsProfanity(std::string_view text) const;
  static std::string Normalize(std::string_view text);

 private:
  std::vector<std::string> words_;  // normalised
};
