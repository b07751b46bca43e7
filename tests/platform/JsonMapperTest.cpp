/*
 * Writes a nested record as JSON and reads it back, with the mapper going by the members the
 * record lists in JsonMembers. The tests pin which members each pair of settings writes, which
 * path an error carries, and how deep a text may nest. The record contains a list of its own type,
 * so recursion through arrays is covered too.
 */
#include "platform/json/JsonMapper.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

struct Item {
  std::optional<std::string> label;
  uint8_t size = 0;
  double weight = 0;
  std::map<std::string, int32_t> counts;
  std::vector<Item> children;

  // The order here is the order in the output, which the exact strings below depend on.
  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("label", &Item::label), jsonmap::member("size", &Item::size),
                      jsonmap::member("weight", &Item::weight), jsonmap::member("counts", &Item::counts),
                      jsonmap::member("children", &Item::children)};
  }
};

}  // namespace

TEST(JsonMapper, NullAndDefaultSettingsChooseTheMembersWritten) {
  using jsonmap::DefaultValueHandling;
  using jsonmap::NullValueHandling;
  // Ignoring nulls drops just the unset label. Ignoring defaults drops label, size and weight,
  // while the empty map and list are still written.
  struct Case {
    NullValueHandling nulls;
    DefaultValueHandling defaults;
    const char* json;
  } cases[] = {
      {NullValueHandling::Include, DefaultValueHandling::Include,
       "{\"label\":null,\"size\":0,\"weight\":0.0,\"counts\":{},\"children\":[]}"},
      {NullValueHandling::Ignore, DefaultValueHandling::Include, "{\"size\":0,\"weight\":0.0,\"counts\":{},\"children\":[]}"},
      {NullValueHandling::Include, DefaultValueHandling::Ignore, "{\"counts\":{},\"children\":[]}"},
  };
  for (const auto& c : cases) {
    jsonmap::JsonSettings settings;
    settings.nullValueHandling = c.nulls;
    settings.defaultValueHandling = c.defaults;
    EXPECT_EQ(jsonmap::SerializeObject(Item{}, settings), c.json);
  }
}

TEST(JsonMapper, RecordsReadBackAndBadValuesNameTheirPath) {
  Item item;
  item.label = "crate";
  item.size = 200;
  item.counts = {{"a", 1}};
  item.children.push_back(Item{"inner \xFF", 1, 0.5, {}, {}});
  std::string json = jsonmap::SerializeObject(item, {});
  EXPECT_NE(json.find("inner \xEF\xBF\xBD"), std::string::npos);  // not UTF-8: replaced when written
  Item back = jsonmap::DeserializeObject<Item>(json, {});
  EXPECT_EQ(back.label, "crate");
  EXPECT_EQ(back.size, 200);
  EXPECT_EQ(back.counts.at("a"), 1);
  ASSERT_EQ(back.children.size(), 1u);
  EXPECT_EQ(back.children[0].weight, 0.5);

  // The path runs from the root to the bad value: the second child has index 1, which gives
  // children[1].label. It is empty when the root itself has the wrong type or the text does not
  // parse. A size of 256 or -1 is an error and does not wrap into the uint8_t.
  struct Case {
    const char* json;
    const char* path;
  } cases[] = {
      {"{\"size\":256}", "size"},
      {"{\"size\":-1}", "size"},
      {"{\"size\":1.5}", "size"},
      {"{\"weight\":1e400}", ""},  // the parser refuses a number beyond a double
      {"{\"counts\":{\"a\":\"b\"}}", "counts.a"},
      {"{\"children\":[{},{\"label\":3}]}", "children[1].label"},
      {"{\"children\":{}}", "children"},
      {"[]", ""},
      {"{", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      jsonmap::DeserializeObject<Item>(c.json, {});
      ADD_FAILURE() << "read";
    } catch (const jsonmap::JsonError& e) {
      EXPECT_EQ(e.Path(), c.path);
    }
  }
  // A number with a zero fraction fits an integer member, unlike the 1.5 above.
  EXPECT_EQ(jsonmap::DeserializeObject<Item>("{\"size\":3.0}", {}).size, 3);
}

TEST(JsonMapper, ParseRefusesDeepNestingBeforeReadingIt) {
  // 63 levels pass and 65 are refused. The million open brackets must end in a JsonError too, not
  // in an exhausted stack.
  EXPECT_NO_THROW(jsonmap::Parse(std::string(63, '[') + std::string(63, ']')));
  EXPECT_THROW(jsonmap::Parse(std::string(65, '[') + std::string(65, ']')), jsonmap::JsonError);
  EXPECT_THROW(jsonmap::Parse(std::string(1'000'000, '[')), jsonmap::JsonError);
}
