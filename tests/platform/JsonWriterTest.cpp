/*
 * Pins the exact text JsonWriter produces, for escaped strings and for separators between nested
 * values.
 */
#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using platform::JsonWriter;

TEST(JsonWriterTest, TextsAreEscapedAndWhatIsNotUtf8IsReplaced) {
  struct Case {
    std::string text;
    const char* json;
  };
  // The text with the zero byte passes its length, 3 + 1 + 4 + 1 = 9, because a plain literal
  // would end at that byte.
  const Case cases[] = {
      {"plain", R"("plain")"},
      {"quote \" backslash \\", R"("quote \" backslash \\")"},
      {"line\nbreak\ttab\r", R"("line\nbreak\ttab\r")"},
      {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
      {"G\xC3\xB6" "al \xE2\x82\xAC", "\"G\xC3\xB6" "al \xE2\x82\xAC\""},
      {"cut \xC3", R"("cut \ufffd")"},
      {"stray \x80 byte", R"("stray \ufffd byte")"},
      {"", R"("")"},
  };
  for (const Case& c : cases) {
    std::string out;
    JsonWriter::AppendEscaped(out, c.text);
    EXPECT_EQ(out, c.json);
    EXPECT_TRUE(nlohmann::json::accept(out)) << out;
  }
}

TEST(JsonWriterTest, MembersAndItemsAreSeparatedAtEveryDepth) {
  JsonWriter w;
  // NaN has no form in JSON and becomes null, and 2 is written as 2.0. Raw text goes in unchanged
  // as the value of its key.
  w.BeginObject().Key("a").Int(-1).Key("b").BeginArray().Double(0.5).Double(2).Double(std::nan("")).Bool(true);
  w.BeginObject().EndObject().BeginArray().EndArray().EndArray().Key("c").Raw(R"({"x":1})").EndObject();
  EXPECT_EQ(w.text(), R"({"a":-1,"b":[0.5,2.0,null,true,{},[]],"c":{"x":1}})");
}

}  // namespace
