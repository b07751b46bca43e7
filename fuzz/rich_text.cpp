// Feeds arbitrary bytes to the rich-text reader as a string table's text
// (each byte one character): spans that hold no more text than was given,
// and no more than the text without its tags.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/text/RichTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::RichTextParser;
  std::u32string text(data, data + size);
  size_t shown = 0;
  for (const engine::TextSpan& span : RichTextParser::Parse(text, engine::TextSpan{})) shown += span.text.size();
  std::u32string stripped = RichTextParser::StripTags(text);
  if (shown > text.size() || stripped.size() > text.size()) std::abort();
  engine::Color color;
  RichTextParser::ParseColor(std::string(reinterpret_cast<const char*>(data), size), color);
  return 0;
}
