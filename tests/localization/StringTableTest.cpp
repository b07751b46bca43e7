/*
 * Checks the parser of the XML string tables on small documents, then on broken, deeply nested and
 * very large ones, which must all throw. The last test goes the whole way instead, from the
 * shipped settings through the manager to a text component.
 */
#include "localization/StringTable.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizedTMPro.h"
#include "testkit/EngineFixture.h"

namespace {

using Localization::StringTable;

TEST(StringTableTest, EntriesAreTheRootsStringChildren) {
  StringTable table = StringTable::Parse(
      R"(<?xml version="1.0"?><any><string name="a" text="Alpha {0}"/><other name="b" text="x"/>)"
      R"(<string name="c" text=""/></any>)");
  EXPECT_EQ(table.Lookup("a"), "Alpha {0}");
  // Has both attributes but is not a string element, so it is left out.
  EXPECT_EQ(table.Lookup("b"), std::nullopt);
  EXPECT_EQ(table.Lookup("c"), "");
  // Names are compared with their case.
  EXPECT_EQ(table.Lookup("A"), std::nullopt);
}

TEST(StringTableTest, BrokenDocumentsAreRefused) {
  for (const char* xml : {"", "<a><string name=\"x\"", "not xml"})
    EXPECT_THROW(StringTable::Parse(xml), std::runtime_error) << xml;
}

TEST(StringTableTest, TooDeepOrTooLargeDocumentsAreRefused) {
  // Well formed, so only a limit on depth can refuse it.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  // The attribute alone fills kMaxBytes, so the markup around it takes the document over the
  // limit.
  std::string large = "<t><string name=\"a\" text=\"" + std::string(StringTable::kMaxBytes, 'x') + "\"/></t>";
  for (const std::string& xml : {deep, large}) EXPECT_THROW(StringTable::Parse(xml), std::runtime_error);
}

class ShippedStringTableTest : public testkit::EngineTest {};

// Through the shipped settings, in the default language; a missing key
// leaves the text as it was.
TEST_F(ShippedStringTableTest, LocalizedTextShowsTheKeysEnglishText) {
  Localization::LocalizationManager* manager = Localization::LocalizationManager::Instance();
  // Drops the pending start, so that the direct call below is not followed by a second one.
  manager->CancelInvoke("Initialize");
  manager->Initialize();
  auto* text = engine::RectTransform::Create("Name")->gameObject()->AddComponent<Localization::LocalizedTMPro>(
      "txtTeamKR", "");
  EXPECT_EQ(text->text(), "South Korea");
  text->SetTxtTag("txtTeamWales");
  // Setting the key does not change the shown text by itself.
  text->localization.LocalizeWithoutFormatting();
  EXPECT_EQ(text->text(), "Wales");
  text->SetTxtTag("txtNoSuchKey");
  text->localization.LocalizeWithoutFormatting();
  EXPECT_EQ(text->text(), "Wales");
}

}  // namespace
