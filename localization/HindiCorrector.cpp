#include "localization/HindiCorrector.h"

#include <algorithm>
#include <utility>

#include "engine/text/Utf8.h"

namespace Localization {
namespace {

constexpr char32_t kShortI = U'\u093F';

bool HasDevanagari(const std::u32string& text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x0900 && c <= 0x097F; });
}

void ReplaceAll(std::u32string& text, const std::u32string& from, const std::u32string& to) {
  for (size_t at = text.find(from); at != std::u32string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// The private-use code points name glyphs of Noto Sans Devanagari (see
// HindiGlyphTable). Where that font joins a letter and its sign into one
// glyph (ṭra, ru, dū, ī with candrabindu), the row gives one code point for
// the pair, and the reph code points group the consonants by where the font
// puts the reph on them.
const std::vector<HindiCorrector::GSUB>& HindiCorrector::gsub() {
  static const std::vector<GSUB> rows = {
    // doubled stops with virama
    {U"\u091F\u094D\u091F", U"\uF5A2\uF61F"},  // ṭṭa
    {U"\u0920\u094D\u0920", U"\uF5A3"},  // ṭhṭha
    {U"\u0921\u094D\u0921", U"\uF5A4"},  // ḍḍa
    {U"\u0922\u094D\u0922", U"\uF5A5"},  // ḍhḍha
    {U"\u0926\u094D\u0926", U"\uF45A"},  // dda
    // consonant + virama + RA
    {U"\u0915\u094D\u0930", U"\uF3D1"},  // ka-ra
    {U"\u0916\u094D\u0930", U"\uF3D2"},  // kha-ra
    {U"\u0917\u094D\u0930", U"\uF3D3"},  // ga-ra
    {U"\u0918\u094D\u0930", U"\uF3D4"},  // gha-ra
    {U"\u091A\u094D\u0930", U"\uF3D5"},  // ca-ra
    {U"\u091B\u094D\u0930", U"\uF3D6"},  // cha-ra
    {U"\u091C\u094D\u0930", U"\uF3D7"},  // ja-ra
    {U"\u091D\u094D\u0930", U"\uF3D8"},  // jha-ra
    {U"\u091F\u094D\u0930", U"\uF3D9"},  // tta-ra
    {U"\u0920\u094D\u0930", U"\uF3DA"},  // ttha-ra
    {U"\u0921\u094D\u0930", U"\uF3DB"},  // dda-ra
    {U"\u0922\u094D\u0930", U"\uF3DC"},  // ddha-ra
    {U"\u0923\u094D\u0930", U"\uF3DD"},  // nna-ra
    {U"\u0924\u094D\u0930", U"\uF3DE"},  // ta-ra
    {U"\u0925\u094D\u0930", U"\uF3DF"},  // tha-ra
    {U"\u0926\u094D\u0930", U"\uF3E0"},  // da-ra
    {U"\u0927\u094D\u0930", U"\uF3E1"},  // dha-ra
    {U"\u0928\u094D\u0930", U"\uF3E2"},  // na-ra
    {U"\u092A\u094D\u0930", U"\uF374"},  // pa-ra
    {U"\u092B\u094D\u0930", U"\uF3E3"},  // pha-ra
    {U"\u092C\u094D\u0930", U"\uF3E4"},  // ba-ra
    {U"\u092D\u094D\u0930", U"\uF3E5"},  // bha-ra
    {U"\u092E\u094D\u0930", U"\uF3E6"},  // ma-ra
    {U"\u092F\u094D\u0930", U"\uF3E7"},  // ya-ra
    {U"\u0932\u094D\u0930", U"\uF3E8"},  // la-ra
    {U"\u0935\u094D\u0930", U"\uF3E9"},  // va-ra
    {U"\u0936\u094D\u0930", U"\uF3EA"},  // sha-ra
    {U"\u0937\u094D\u0930", U"\uF3EB"},  // ssa-ra
    {U"\u0938\u094D\u0930", U"\uF3EC"},  // sa-ra
    {U"\u0939\u094D\u0930", U"\uF3ED"},  // ha-ra
    // RA + virama + consonant: the consonant with its reph
    {U"\u0930\u094D\u0915", U"\u0915\uF005"},  // r-ka
    {U"\u0930\u094D\u0916", U"\u0916\uF306"},  // r-kha
    {U"\u0930\u094D\u0917", U"\u0917\uF306"},  // r-ga
    {U"\u0930\u094D\u0918", U"\u0918\uF306"},  // r-gha
    {U"\u0930\u094D\u0919", U"\u0919\uF003"},  // r-nga
    {U"\u0930\u094D\u091A", U"\u091A\uF306"},  // r-ca
    {U"\u0930\u094D\u091B", U"\u091B\uF003"},  // r-cha
    {U"\u0930\u094D\u091C", U"\u091C\uF306"},  // r-ja
    {U"\u0930\u094D\u091D", U"\u091D\uF306"},  // r-jha
    {U"\u0930\u094D\u091E", U"\u091E\uF306"},  // r-nya
    {U"\u0930\u094D\u091F", U"\u091F\uF000"},  // r-tta
    {U"\u0930\u094D\u0920", U"\u0920\uF001"},  // r-ttha
    {U"\u0930\u094D\u0921", U"\u0921\uF002"},  // r-dda
    {U"\u0930\u094D\u0922", U"\u0922\uF003"},  // r-ddha
    {U"\u0930\u094D\u0923", U"\u0923\uF306"},  // r-nna
    {U"\u0930\u094D\u0924", U"\u0924\uF306"},  // r-ta
    {U"\u0930\u094D\u0925", U"\u0925\uF306"},  // r-tha
    {U"\u0930\u094D\u0926", U"\u0926\uF000"},  // r-da
    {U"\u0930\u094D\u0927", U"\u0927\uF306"},  // r-dha
    {U"\u0930\u094D\u0928", U"\u0928\uF306"},  // r-na
    {U"\u0930\u094D\u092A", U"\u092A\uF306"},  // r-pa
    {U"\u0930\u094D\u092B\u093C", U"\u095E\uF005"},  // r-fa
    {U"\u0930\u094D\u092B", U"\u092B\uF005"},  // r-pha
    {U"\u0930\u094D\u092C", U"\u092C\uF306"},  // r-ba
    {U"\u0930\u094D\u092D", U"\u092D\uF306"},  // r-bha
    {U"\u0930\u094D\u092E", U"\u092E\uF306"},  // r-ma
    {U"\u0930\u094D\u092F", U"\u092F\uF306"},  // r-ya
    {U"\u0930\u094D\u0930", U"\u0930\uF306"},  // r-ra
    {U"\u0930\u094D\u0931", U"\u0931\uF306"},  // r-rra
    {U"\u0930\u094D\u0932", U"\u0932\uF306"},  // r-la
    {U"\u0930\u094D\u0933", U"\u0933\uF003"},  // r-lla
    {U"\u0930\u094D\u0934", U"\u0934\uF003"},  // r-llla
    {U"\u0930\u094D\u0935", U"\u0935\uF306"},  // r-va
    {U"\u0930\u094D\u0936", U"\u0936\uF306"},  // r-sha
    {U"\u0930\u094D\u0937", U"\u0937\uF306"},  // r-ssa
    {U"\u0930\u094D\u0938", U"\u0938\uF306"},  // r-sa
    {U"\u0930\u094D\u0939", U"\u0939\uF306"},  // r-ha
    // other conjuncts
    {U"\u0915\u094D\u0937", U"\uF337"},  // k-ṣa
    {U"\u091C\u094D\u091E", U"\uF338"},  // j-ña
    {U"\u0924\u094D\u0928", U"\uF35A\u0928"},  // t-na
    {U"\u0926\u094D\u0927", U"\uF45B"},  // d-dha
    {U"\u0926\u094D\u092D", U"\uF45C"},  // d-bha
    {U"\u0926\u094D\u092E", U"\uF45D"},  // d-ma
    {U"\u0926\u094D\u092F", U"\uF45E"},  // d-ya
    {U"\u0926\u094D\u0935", U"\uF45F"},  // d-va
    {U"\u091F\u094D\u0920", U"\uF5A6"},  // ṭ-ṭha
    {U"\u0938\u094D\u0924", U"\uF35B\u0924"},  // s-ta
    // half forms
    {U"\u0915\u094D", U"\uF33A"},  // half ka
    {U"\u0916\u094D", U"\uF33B"},  // half kha
    {U"\u0917\u094D", U"\uF33C"},  // half ga
    {U"\u0918\u094D", U"\uF33D"},  // half gha
    {U"\u091A\u094D", U"\uF33E"},  // half ca
    {U"\u091C\u094D", U"\uF33F"},  // half ja
    {U"\u091D\u094D", U"\uF340"},  // half jha
    {U"\u091E\u094D", U"\uF341"},  // half nya
    {U"\u0923\u094D", U"\uF342"},  // half nna
    {U"\u0924\u094D", U"\uF359"},  // half ta
    {U"\u0925\u094D", U"\uF343"},  // half tha
    {U"\u0927\u094D", U"\uF344"},  // half dha
    {U"\u0928\u094D", U"\uF345"},  // half na
    {U"\u092A\u094D", U"\uF346"},  // half pa
    {U"\u092B\u094D", U"\uF347"},  // half pha
    {U"\u092C\u094D", U"\uF348"},  // half ba
    {U"\u092D\u094D", U"\uF349"},  // half bha
    {U"\u092E\u094D", U"\uF34A"},  // half ma
    {U"\u092F\u094D", U"\uF34B"},  // half ya
    {U"\u0932\u094D", U"\uF34C"},  // half la
    {U"\u0933\u094D", U"\uF34D"},  // half lla
    {U"\u0935\u094D", U"\uF34E"},  // half va
    {U"\u0936\u094D", U"\uF34F"},  // half sha
    {U"\u0937\u094D", U"\uF350"},  // half ssa
    {U"\u0938\u094D", U"\uF35B"},  // half sa
    {U"\u0939\u094D", U"\uF351"},  // half ha
    {U"\uF337\u094D", U"\uF352"},  // half k-ṣa
    {U"\uF338\u094D", U"\uF353"},  // half j-ña
    // vowel and nasal signs after particular letters
    {U"\u0915\u0941", U"\u0915\uF018"},  // ku
    {U"\u0915\u0942", U"\u0915\uF019"},  // kū
    {U"\u092B\u0941", U"\u092B\uF01A"},  // phu
    {U"\u0930\u0941", U"\uF554"},  // ru
    {U"\u0930\u0942", U"\uF555"},  // rū
    {U"\u0926\u0941", U"\uF556"},  // du
    {U"\u0926\u0942", U"\uF557"},  // dū
    {U"\u0939\u0941", U"\uF558"},  // hu
    {U"\u0939\u0942", U"\uF559"},  // hū
    {U"\u0922\u093C", U"\u095D"},  // ṛha
    {U"\u0921\u093C", U"\u095C"},  // ṛa
    {U"\u0915\u0947", U"\u0915\uF01C"},  // ke
    {U"\u0915\u0948", U"\u0915\uF01D"},  // kai
    {U"\u0915\u0902", U"\u0915\uF01E"},  // kaṃ
    {U"\u0939\u0943", U"\uF55A"},  // hṛ
    {U"\u0932\u0902", U"\u0932\uF01B"},  // laṃ
    // short i in front of a letter or ligature
    {U"\uF33A\u0932\u093F", U"\uF31E\uF33A\u0932"},  // kli
    {U"\uF337\u093F", U"\uF31F\uF337"},  // kṣi
    {U"\uF3D9\u093F", U"\uF320\uF3D9"},  // ṭri
    {U"\u0915\u093F", U"\uF311\u0915"},  // ki
    {U"\u0916\u093F", U"\uF312\u0916"},  // khi
    {U"\u0917\u093F", U"\uF30C\u0917"},  // gi
    {U"\u091A\u093F", U"\uF313\u091A"},  // ci
    {U"\u091C\u093F", U"\uF314\u091C"},  // ji
    {U"\u091F\u093F", U"\uF315\u091F"},  // tti
    {U"\u0921\u093F", U"\uF316\u0921"},  // ddi
    {U"\u0924\u093F", U"\uF317\u0924"},  // ti
    {U"\u0925\u093F", U"\uF318\u0925"},  // thi
    {U"\u0926\u093F", U"\uF319\u0926"},  // di
    {U"\u0927\u093F", U"\uF31A\u0927"},  // dhi
    {U"\u0928\u093F", U"\uF31B\u0928"},  // ni
    {U"\u092A\u093F", U"\uF31C\u092A"},  // pi
    {U"\u092B\u093F", U"\uF31D\u092B"},  // phi
    {U"\u092C\u093F", U"\uF30D\u092C"},  // bi
    {U"\uF3E4\u093F", U"\uF30E\uF3E4"},  // bri
    {U"\u092D\u093F", U"\uF30F\u092D"},  // bhi
    {U"\u092E\u093F", U"\uF310\u092E"},  // mi
    {U"\u0930\u093F", U"\uF321\u0930"},  // ri
    {U"\u0932\u093F", U"\uF323\u0932"},  // li
    {U"\u0935\u093F", U"\uF324\u0935"},  // vi
    {U"\u0936\u093F", U"\uF325\u0936"},  // shi
    {U"\u0938\u093F", U"\uF326\u0938"},  // si
    {U"\u0939\u093F", U"\uF327\u0939"},  // hi
    // long ii after particular letters
    {U"\u0915\u0940", U"\u0915\uF32A"},  // kī
    {U"\u092B\u0940", U"\u092B\uF32B"},  // phī
    {U"\u091F\u0940", U"\u091F\uF32C"},  // ṭī
    {U"\u091B\u0940", U"\u091B\uF32D"},  // chī
    {U"\u0926\u0940", U"\u0926\uF32E"},  // dī
    {U"\u0930\u0940", U"\u0930\uF322"},  // rī
    {U"\u0940\u0901", U"\uF300"},  // ī + candrabindu
  };
  return rows;
}

std::string HindiCorrector::Correct(const std::string& text) {
  std::u32string chars = engine::DecodeUtf8(text);
  if (!HasDevanagari(chars)) return text;
  for (const GSUB& row : gsub()) ReplaceAll(chars, row.source, row.dest);
  // Word by word (pieces between single spaces), each short i left moves
  // one place to the left; the walk then goes on past it.
  size_t start = 0;
  while (start <= chars.size()) {
    size_t end = chars.find(U' ', start);
    if (end == std::u32string::npos) end = chars.size();
    for (size_t i = start; i + 1 < end; ++i)
      if (chars[i + 1] == kShortI) std::swap(chars[i], chars[i + 1]);
    start = end + 1;
  }
  return engine::EncodeUtf8(chars);
}

}  // namespace Localization
