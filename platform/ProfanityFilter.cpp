/*
 * Finds listed words in a text by bringing both to the same reduced form and then searching for
 * substrings. The words are reduced once, when the filter is built, and each text when it is
 * checked. Both must go through Normalize, or a word could miss its own spelling.
 */
#include "platform/ProfanityFilter.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/Application.h"

namespace {

char Fold(char c) {
  switch (c) {
    case '0': return 'o';
    case '1': case '!': case '|': return 'i';
    case '3': return 'e';
    case '4': case '@': return 'a';
    case '5': case '$': return 's';
    case '7': case '+': return 't';
    case '8': return 'b';
    case '9': return 'g';
    default: break;
  }
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

}  // namespace

ProfanityFilter::ProfanityFilter(std::vector<std::string> words) {
  for (auto& w : words) {
    std::string n = Normalize(w);
    // A line without letters reduces to an empty string, which would be found in every text, so it
    // is left out.
    if (!n.empty()) words_.push_back(std::move(n));
  }
}

ProfanityFilter ProfanityFilter::FromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read word list " + path);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') words.push_back(line);
  return ProfanityFilter(std::move(words));
}

const ProfanityFilter& ProfanityFilter::Shipped() {
  static std::once_flag once;
  static std::unique_ptr<ProfanityFilter> filter;
  // If reading the file throws, call_once does not count it as done, and the next call tries
  // again.
  std::call_once(once, [] {
    filter = std::make_unique<ProfanityFilter>(FromFile(engine::Application::assetsPath() + "/profanity/words.txt"));
  });
  return *filter;
}

// Letters only, folded, each run of one letter kept once; anything else
// (blanks, dots, dashes, other marks) is a separator and dropped. Bytes of
// other scripts pass through unchanged.
std::string ProfanityFilter::Normalize(std::string_view text) {
  std::string out;
  for (char raw : text) {
    char c = Fold(raw);
    // The cast matters where char is signed: bytes of other scripts would be negative there and
    // fail the test.
    bool keep = (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
    if (!keep) continue;
    // Compares with the last kept letter, so runs also merge across dropped separators: "B-4.@d"
    // folds to b, a, a, d and gives "bad". Other bytes are not merged, since a repeated byte can
    // belong to a multi-byte character.
    if (!out.empty() && out.back() == c && c >= 'a' && c <= 'z') continue;
    out.push_back(c);
  }
  return out;
}

bool ProfanityFilter::ContainsProfanity(std::string_view text) const {
  std::string n = Normalize(text);
  // A match may lie inside a longer word: a listed "cat" is found in "Concatenate".
  for (const auto& w : words_)
    if (n.find(w) != std::string::npos) return true;
  return false;
}
