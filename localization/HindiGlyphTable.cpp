#include "localization/HindiGlyphTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/Log.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"
#include "localization/HindiCorrector.h"

namespace Localization {
namespace {

using Glyphs = std::vector<engine::ShapedGlyph>;

constexpr char32_t kVirama = U'\u094D';
constexpr char32_t kBase = U'\u0928';  // NA: a letter to carry a row that starts with a sign
// A half form shows before a consonant, and the font kerns it against the
// one that follows: it is shaped before these common ones and keeps its most
// usual (median) advance.
constexpr char32_t kFollowers[] = {U'\u092E', U'\u092F', U'\u0924', U'\u0932', U'\u0935', U'\u0926', U'\u0915'};

bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

// Vowel signs, nasal signs, nukta and virama: they need a letter before them.
bool IsSign(char32_t c) {
  return (c >= 0x0900 && c <= 0x0903) || (c >= 0x093A && c <= 0x094F) || (c >= 0x0951 && c <= 0x0957) ||
         (c >= 0x0962 && c <= 0x0963);
}

std::string Hex(const std::u32string& text) {
  std::string out;
  char buffer[12];
  for (char32_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

const std::vector<std::u32string>& WrittenOutSources() {
  static const std::vector<std::u32string> sources = [] {
    const auto& rows = HindiCorrector::gsub();
    std::vector<std::u32string> out;
    for (size_t r = 0; r < rows.size(); ++r) {
      std::u32string text = rows[r].source;
      // Undo the earliest earlier row whose replacement covers each glyph.
      for (size_t i = 0; i < text.size();) {
        if (!IsPrivateUse(text[i])) {
          ++i;
          continue;
        }
        bool undone = false;
        for (size_t k = 0; k < r && !undone; ++k) {
          const std::u32string& dest = rows[k].dest;
          for (size_t at = text.find(dest); at != std::u32string::npos && at <= i; at = text.find(dest, at + 1))
            if (i < at + dest.size()) {
              text.replace(at, dest.size(), out[k]);
              i = at;
              undone = true;
              break;
            }
        }
        if (!undone) ++i;  // a glyph no earlier row makes: left as it is
      }
      out.push_back(std::move(text));
    }
    return out;
  }();
  return sources;
}

class Deriver {
 public:
  explicit Deriver(engine::FontFace& face) : face_(face) {}

  // One row: the new code points of its replacement get their glyphs.
  void Row(size_t r) {
    const HindiCorrector::GSUB& row = HindiCorrector::gsub()[r];
    std::u32string shaped = WrittenOutSources()[r], dest = row.dest;
    if (!shaped.empty() && IsSign(shaped.front())) {
      shaped.insert(shaped.begin(), kBase);
      dest.insert(dest.begin(), kBase);
    }
    std::optional<Glyphs> glyphs = !shaped.empty() && shaped.back() == kVirama ? HalfForm(shaped) : face_.Shape(shaped, "hi");
    if (!glyphs) {
      Fail(r, "the font has no half form for it");
      return;
    }
    size_t at = 0;
    std::vector<char32_t> pending;  // new code points waiting for the glyphs before the next known one
    for (char32_t c : dest) {
      if (IsPrivateUse(c) && !entries_.count(c)) {
        pending.push_back(c);
        continue;
      }
      Glyphs known = Known(c);
      std::optional<size_t> found = Find(*glyphs, at, known);
      if (!found) {
        Fail(r, "the glyphs of " + Hex(std::u32string(1, c)) + " are not in the font's shaping");
        return;
      }
      if (!Give(r, pending, Slice(*glyphs, at, *found))) return;
      pending.clear();
      at = *found + known.size();
    }
    Give(r, pending, Slice(*glyphs, at, glyphs->size()));
  }

  void Store() {
    for (auto& [c, glyphs] : entries_) face_.SetPrivateGlyphs(c, glyphs);
  }
  std::vector<std::string> problems;

 private:
  Glyphs Known(char32_t c) {
    if (auto it = entries_.find(c); it != entries_.end()) return it->second;
    engine::FontFace::Glyph g = face_.GlyphFor(c);
    return {{g.index, g.advance, 0, 0, 0}};
  }

  static Glyphs Slice(const Glyphs& glyphs, size_t from, size_t to) {
    return Glyphs(glyphs.begin() + static_cast<long>(from), glyphs.begin() + static_cast<long>(to));
  }

  // The glyphs before the follower's, in the context with the median advance
  // among those where the font keeps the follower apart.
  std::optional<Glyphs> HalfForm(const std::u32string& source) {
    std::vector<Glyphs> forms;
    for (char32_t follower : kFollowers) {
      Glyphs shaped = face_.Shape(source + follower, "hi");
      const uint32_t own = face_.GlyphFor(follower).index;
      if (shaped.size() < 2 || shaped.back().index != own) continue;  // joined into a ligature
      shaped.pop_back();
      forms.push_back(std::move(shaped));
    }
    if (forms.empty()) return std::nullopt;
    auto advance = [](const Glyphs& g) {
      float sum = 0;
      for (const auto& glyph : g) sum += glyph.advance;
      return sum;
    };
    std::sort(forms.begin(), forms.end(), [&](const Glyphs& a, const Glyphs& b) { return advance(a) < advance(b); });
    return forms[forms.size() / 2];
  }

  static std::optional<size_t> Find(const Glyphs& glyphs, size_t from, const Glyphs& known) {
    for (size_t i = from; i + known.size() <= glyphs.size(); ++i) {
      bool same = true;
      for (size_t k = 0; k < known.size() && same; ++k) same = glyphs[i + k].index == known[k].index;
      if (same) return i;
    }
    return std::nullopt;
  }

  // Each new code point but the last takes one glyph, the last the rest.
  bool Give(size_t r, const std::vector<char32_t>& pending, Glyphs run) {
    if (pending.empty()) {
      if (!run.empty()) Fail(r, "the font's shaping has glyphs the replacement does not name");
      return run.empty();
    }
    for (size_t i = 0; i < pending.size(); ++i) {
      Glyphs mine;
      if (i + 1 < pending.size()) {
        if (i < run.size()) mine.push_back(run[i]);
      } else if (i < run.size()) {
        mine.assign(run.begin() + static_cast<long>(i), run.end());
      }
      for (auto& g : mine) g.cluster = 0;
      entries_.emplace(pending[i], std::move(mine));
    }
    return true;
  }

  void Fail(size_t r, const std::string& why) {
    problems.push_back("Hindi glyph row " + std::to_string(r) + " (" + Hex(HindiCorrector::gsub()[r].source) +
                       "): " + why);
  }

  engine::FontFace& face_;
  std::map<char32_t, Glyphs> entries_;
};

}  // namespace

std::u32string HindiGlyphTable::WrittenOut(size_t row) { return WrittenOutSources().at(row); }

std::vector<std::string> HindiGlyphTable::Install(engine::FontFace& face) {
  if (face.HasPrivateGlyphs()) return {};
  Deriver deriver(face);
  for (size_t r = 0; r < HindiCorrector::gsub().size(); ++r) deriver.Row(r);
  deriver.Store();
  for (const std::string& problem : deriver.problems) engine::Debug::LogWarning(problem + " in " + face.path());
  return deriver.problems;
}

std::vector<std::string> HindiGlyphTable::Install(engine::Font& font) {
  std::vector<std::string> problems;
  for (const auto& face : font.faces()) {
    auto found = Install(*face);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace Localization
