/*
 * Checks that the filter finds listed words behind changed case, look-alike characters, repeats
 * and separators, and leaves harmless names alone.
 */
#include <gtest/gtest.h>

#include "platform/ProfanityFilter.h"

TEST(ProfanityFilter, SeesThroughCaseLeetspeakRepeatsAndSeparators) {
  ProfanityFilter filter({"shit", "bastard"});
  for (const char* name : {"shit", "SHIT", "Sh1t", "$h!t", "shiiiit", "s.h-i_t", "s h i t", "xxShitxx", "B4st4rd"})
    EXPECT_TRUE(filter.ContainsProfanity(name)) << name;
  // sh and bast are mere beginnings of listed words and must not match.
  for (const char* name : {"Guest_1a2b3", "Shinto", "", "Messi10", "sh", "bast"})
    EXPECT_FALSE(filter.ContainsProfanity(name)) << name;
}

TEST(ProfanityFilter, ShippedListLoadsAndLeavesPlainNamesAlone) {
  const ProfanityFilter& shipped = ProfanityFilter::Shipped();
  EXPECT_TRUE(shipped.ContainsProfanity("FuCk3r"));
  for (const char* name : {"Ronaldo", "Scott", "Classic", "Document", "Grape", "Peacock", "\xC3\x89milie"})
    EXPECT_FALSE(shipped.ContainsProfanity(name)) << name;
  // A missing list is an error, not an empty filter.
  EXPECT_THROW(ProfanityFilter::FromFile("/nonexistent/words.txt"), std::runtime_error);
}
