/*
 * Converts between UTF-8 and code points and maps letter case with small tables. Decoding replaces
 * damaged bytes instead of failing, and the string functions for length and case all go through
 * it, so they treat bad input alike. Case mapping first tries runs with a fixed distance, then
 * single exceptions, then runs of alternating pairs; a character found in none is returned as it
 * is.
 */
#include "engine/text/Utf8.h"

namespace engine {

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    auto b = static_cast<unsigned char>(text[i]);
    // Number of continuation bytes the lead byte announces; -1 marks a byte that cannot start a
    // character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
      out.push_back(b);
      ++i;
      continue;
    }
    // The whole sequence must lie inside the string before its bytes are read.
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
    // The mask keeps the lead byte's payload, 5, 4 or 3 bits. For C3 A9 that is 3, and (3 << 6) |
    // 0x29 gives U+00E9.
    char32_t cp = ok ? (b & (0x3F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Testing ok first keeps an extra of -1 from indexing kMin. The minimum refuses overlong
    // forms, such as C0 80 for zero.
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      // Only one byte is skipped, so a good character after a broken sequence survives: E2 82 41
      // gives two U+FFFD and "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  // Expects code points in the range DecodeUtf8 yields; nothing is replaced here.
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

size_t Utf8Length(const std::string& text) { return DecodeUtf8(text).size(); }

namespace {

// Runs where upper and lower case letters alternate, a capital first.
struct PairRun {
  char32_t first, last;
};
// Each range must begin at a capital, because IsUpperInPair counts from it. That is how runs with
// odd capitals, such as U+0139, work as well.
constexpr PairRun kPairs[] = {{0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177},
                              {0x0179, 0x017E}, {0x01CD, 0x01DC}, {0x01DE, 0x01EF}, {0x01F8, 0x021F},
                              {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04C1, 0x04CE}, {0x04D0, 0x052F},
                              {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF}};

const PairRun* PairOf(char32_t c) {
  for (const PairRun& run : kPairs)
    if (c >= run.first && c <= run.last) return &run;
  return nullptr;
}

bool IsUpperInPair(const PairRun& run, char32_t c) { return (c - run.first) % 2 == 0; }

// Lower-case letters a fixed distance above their capitals.
struct ShiftRun {
  char32_t firstLower, lastLower;
  char32_t shift;
};
// The gaps matter: U+00F7 is the division sign, and final sigma U+03C2 has its own entry in
// kSingles.
constexpr ShiftRun kShifts[] = {{U'a', U'z', 0x20},       {0x00E0, 0x00F6, 0x20}, {0x00F8, 0x00FE, 0x20},
                                {0x03B1, 0x03C1, 0x20},   {0x03C3, 0x03CB, 0x20}, {0x03AD, 0x03AF, 0x25},
                                {0x03CD, 0x03CE, 0x3F},   {0x0430, 0x044F, 0x20}, {0x0450, 0x045F, 0x50}};

struct Single {
  char32_t lower, upper;
};
// Read by ToUpper only. The last three share a capital with another letter, so lowering does not
// bring them back: final sigma becomes U+03A3, then U+03C3.
constexpr Single kSingles[] = {{0x00FF, 0x0178}, {0x03AC, 0x0386}, {0x03CC, 0x038C}, {0x0131, U'I'},
                               {0x017F, U'S'},   {0x03C2, 0x03A3}};

std::string MapCase(const std::string& text, char32_t (*map)(char32_t)) {
  // Damaged bytes come back as encoded U+FFFD, and the byte length may change.
  std::u32string chars = DecodeUtf8(text);
  for (char32_t& c : chars) c = map(c);
  return EncodeUtf8(chars);
}

}  // namespace

char32_t ToUpper(char32_t c) {
  for (const ShiftRun& run : kShifts)
    if (c >= run.firstLower && c <= run.lastLower) return c - run.shift;
  for (const Single& s : kSingles)
    if (c == s.lower) return s.upper;
  if (const PairRun* run = PairOf(c)) return IsUpperInPair(*run, c) ? c : c - 1;
  return c;
}

char32_t ToLower(char32_t c) {
  // The same table read backwards: subtracting the shift from both ends gives the range of
  // capitals.
  for (const ShiftRun& run : kShifts)
    if (c >= run.firstLower - run.shift && c <= run.lastLower - run.shift) return c + run.shift;
  if (c == 0x0178) return 0x00FF;
  if (c == 0x0386) return 0x03AC;
  if (c == 0x038C) return 0x03CC;
  // One way only: ToUpper turns "i" into a plain "I".
  if (c == 0x0130) return U'i';
  if (const PairRun* run = PairOf(c)) return IsUpperInPair(*run, c) ? c + 1 : c;
  return c;
}

std::string ToUpper(const std::string& text) { return MapCase(text, static_cast<char32_t (*)(char32_t)>(&ToUpper)); }
std::string ToLower(const std::string& text) { return MapCase(text, static_cast<char32_t (*)(char32_t)>(&ToLower)); }

}  // namespace engine
