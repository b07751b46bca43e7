/*
 * Turns marked-up text into spans in one left-to-right pass. Parse hands each bracketed piece to
 * Apply, which updates a running Style or refuses; whatever is refused goes out as plain
 * characters. Current combines that Style with the caller's base for each character, and equal
 * neighbours share a span. StripTags runs the same parse and joins the texts, so both agree on
 * what counts as a tag.
 */
#include "engine/text/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Bold and italic are depths, so an inner </b> leaves an outer <b> in force. Colours and sizes are
// stacks whose last entry applies.
struct Style {
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Applies one tag body (between the brackets) to the style; false when it
// is not a tag this parser knows.
bool Apply(const std::string& body, Style& s) {
  // Only the tag name is taken from the lowered copy; the value is cut from the body as written.
  // Each refusal below returns before the style is touched.
  std::string tag = Lower(body);
  std::string value;
  if (auto eq = tag.find('='); eq != std::string::npos) {
    value = body.substr(eq + 1);
    tag = tag.substr(0, eq);
  }
  // Quotes come off only as a matching pair, so a lone quote stays in the value.
  if (!value.empty() && (value.front() == '"' || value.front() == '\'') && value.size() >= 2 &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (tag == "b" && value.empty()) return ++s.bold, true;
  // Held at zero, so a stray closing tag cannot cancel a later opening one.
  if (tag == "/b") return s.bold = std::max(0, s.bold - 1), true;
  if (tag == "i" && value.empty()) return ++s.italic, true;
  if (tag == "/i") return s.italic = std::max(0, s.italic - 1), true;
  if (tag == "color") {
    Color c;
    if (!RichTextParser::ParseColor(value, c)) return false;
    s.colors.push_back(c);
    return true;
  }
  if (tag == "/color") {
    if (!s.colors.empty()) s.colors.pop_back();
    return true;
  }
  if (tag == "size") {
    float v = 0;
    const char* first = value.data();
    const char* last = first + value.size();
    bool percent = !value.empty() && value.back() == '%';
    if (percent) --last;
    auto [ptr, ec] = std::from_chars(first, last, v);
    // The whole value must be a number: "12px" stops from_chars early and is refused. Writing the
    // test as !(v > 0) also refuses NaN.
    if (ec != std::errc() || ptr != last || !(v > 0) || v > 10000) return false;
    // "150%" is stored as -1.5, which Current turns into 21 for a base size of 14.
    s.sizes.push_back(percent ? -v / 100.0f : v);  // negative: a share of the base size
    return true;
  }
  if (tag == "/size") {
    if (!s.sizes.empty()) s.sizes.pop_back();
    return true;
  }
  return false;
}

TextSpan Current(const Style& s, const TextSpan& base) {
  TextSpan span;
  // Tags only add to the base: </b> cannot switch off bold that the caller asked for.
  span.bold = base.bold || s.bold > 0;
  span.italic = base.italic || s.italic > 0;
  span.color = s.colors.empty() ? base.color : s.colors.back();
  span.size = base.size;
  // A percentage is taken of the base size, not of the enclosing tag: 50% inside <size=20> with
  // base 14 gives 7.
  if (!s.sizes.empty()) span.size = s.sizes.back() < 0 ? base.size * -s.sizes.back() : s.sizes.back();
  return span;
}

bool SameStyle(const TextSpan& a, const TextSpan& b) {
  return a.bold == b.bold && a.italic == b.italic && a.color == b.color && a.size == b.size;
}

// Counted in code points between the brackets; a longer piece is text and is not passed to Apply.
constexpr size_t kLongestTag = 64;

}  // namespace

bool RichTextParser::ParseColor(const std::string& value, Color& out) {
  static const std::map<std::string, Color> names = {
      {"white", Color::white()}, {"black", Color::black()}, {"red", Color::red()},   {"green", Color::green()},
      {"blue", Color::blue()},   {"yellow", Color::yellow()}, {"grey", Color::gray()}, {"gray", Color::gray()},
      {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}}};
  if (value.empty()) return false;
  if (value[0] != '#') {
    auto it = names.find(Lower(value));
    if (it == names.end()) return false;
    out = it->second;
    return true;
  }
  std::string hex = value.substr(1);
  // Short forms double each digit: "f80" becomes "ff8800", so green is 136/255.
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    for (char c : hex) wide += std::string(2, c);
    hex = wide;
  }
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Alpha starts at 1 and stays so when only six digits are given.
  float channel[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channel[0], channel[1], channel[2], channel[3]};
  return true;
}

std::vector<TextSpan> RichTextParser::Parse(const std::u32string& text, const TextSpan& base) {
  std::vector<TextSpan> spans;
  Style style;
  // A span is opened only when a character arrives, so empty tags leave no span and "a<b></b>c"
  // stays in one piece.
  auto append = [&](char32_t c) {
    TextSpan cur = Current(style, base);
    if (spans.empty() || !SameStyle(spans.back(), cur)) spans.push_back(cur);
    spans.back().text.push_back(c);
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == U'<') {
      size_t close = text.find(U'>', i + 1);
      if (close != std::u32string::npos && close - i - 1 <= kLongestTag &&
          Apply(EncodeUtf8(text.substr(i + 1, close - i - 1)), style)) {
        i = close + 1;
        continue;
      }
    }
    // After a refusal only the "<" is consumed. In "a < b <i>c</i>" the first bracket reaches to
    // the ">" of <i> and fails, yet <i> is still found later.
    append(text[i]);
    ++i;
  }
  return spans;
}

std::u32string RichTextParser::StripTags(const std::u32string& text) {
  std::u32string out;
  for (const TextSpan& s : Parse(text, TextSpan{})) out += s.text;
  return out;
}

}  // namespace engine
