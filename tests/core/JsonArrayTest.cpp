/*
 * Checks the reading of a JSON array into a typed vector, and which refusal wins when several
 * apply. The record types sit in a named namespace because the JSON library finds its conversion
 * functions through the type's own namespace.
 */
#include "core/utils/JsonArray.h"

#include <gtest/gtest.h>

namespace jsonarraytest {

struct Record {
  std::vector<int> IntArray;
  std::vector<std::string> StringArray;
  bool Bool = false;
};
// Defines the conversions for Record and must stay in the same namespace as the type. Unmarked has
// the same fields without this line, so the missing conversions are the one difference between
// them.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, IntArray, StringArray, Bool)

struct Unmarked {
  std::vector<int> IntArray;
  std::vector<std::string> StringArray;
  bool Bool = false;
};

}  // namespace jsonarraytest

namespace {

using standardmodules::Tools::JsonArray;

TEST(JsonArrayTest, ReadsNumbersTextsAndRecords) {
  EXPECT_EQ(JsonArray::GetJsonArray<int>("[1,2,3]"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(JsonArray::GetJsonArray<std::string>("[\"a\",\"b\",\"c\"]"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(JsonArray::GetJsonArray<int>("[]").empty());

  auto records = JsonArray::GetJsonArray<jsonarraytest::Record>(
      "[{\"IntArray\":[1,2,3],\"StringArray\":[\"a\",\"b\",\"c\"],\"Bool\":true},"
      "{\"IntArray\":[4],\"StringArray\":[],\"Bool\":false}]");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].IntArray, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(records[0].StringArray, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(records[0].Bool);
  EXPECT_EQ(records[1].IntArray, std::vector<int>{4});
  EXPECT_TRUE(records[1].StringArray.empty());
  EXPECT_FALSE(records[1].Bool);
}

// Passes only for an ArgumentException with exactly this text. An exception of another type leaves
// the helper and fails the test.
void ExpectArgumentError(const std::function<void()>& call, const char* message) {
  try {
    call();
    ADD_FAILURE() << "no error for " << message;
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), message);
  }
}

TEST(JsonArrayTest, RefusesInOrder) {
  const char* records = "[{\"IntArray\":[1],\"StringArray\":[],\"Bool\":true}]";
  ExpectArgumentError([&] { JsonArray::GetJsonArray<jsonarraytest::Unmarked>(records); }, "Type T is not serializable!");
  // The text is empty as well, yet the type is what gets reported: the type check comes before any
  // look at the text.
  ExpectArgumentError([] { JsonArray::GetJsonArray<jsonarraytest::Unmarked>(""); }, "Type T is not serializable!");
  const char* empty = "Json cannot be empty! (Did you mean to pass in \"[]\"?";
  ExpectArgumentError([] { JsonArray::GetJsonArray<int>(""); }, empty);
  ExpectArgumentError([] { JsonArray::GetJsonArray<int>(std::nullopt); }, empty);
  const char* brackets = "Json array must start with \"[\" and end with \"]\"!";
  // Valid JSON, but a lone string and not an array.
  ExpectArgumentError([] { JsonArray::GetJsonArray<std::string>("\"a\""); }, brackets);
  // Opens correctly but lacks the closing bracket, so both ends are checked.
  ExpectArgumentError([] { JsonArray::GetJsonArray<int>("[1,2"); }, brackets);
}

}  // namespace
