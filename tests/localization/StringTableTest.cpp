#include "localization/StringTable.h"

#include <gtest/gtest.h>

namespace {

using Localization::StringTable;

TEST(StringTableTest, EntriesAreTheRootsStringChildren) {
  StringTable table = StringTable::Parse(
      R"(<?xml version="1.0"?><any><string name="a" text="Alpha {0}"/><other name="b" text="x"/>)"
      R"(<string name="c" text=""/></any>)");
  EXPECT_EQ(table.Lookup("a"), "Alpha {0}");
  EXPECT_EQ(table.Lookup("b"), std::nullopt);
  EXPECT_EQ(table.Lookup("c"), "");
  EXPECT_EQ(table.Lookup("A"), std::nullopt);
}

TEST(StringTableTest, BrokenDocumentsAreRefused) {
  for (const char* xml : {"", "<a><string name=\"x\"", "not xml"})
    EXPECT_THROW(StringTable::Parse(xml), std::runtime_error) << xml;
}

}  // namespace
