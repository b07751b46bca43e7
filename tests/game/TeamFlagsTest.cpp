/*
 * Checks the team table, the lookups by name, and the flag and pitch resources found through
 * escaped team names. A WcCountry loads its flag while it is constructed, so tests build one and
 * look at Flag and the log straight away. TeamFlags and Mainmenu must agree on the index of a
 * name.
 */
#include "game/TeamFlags.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "game/menu/Mainmenu.h"
#include "testkit/EngineFixture.h"

using Project::Kelvara::Script::Utils::WcCountry;

class TeamFlagsTest : public testkit::EngineTest {};

TEST_F(TeamFlagsTest, TableOfTheFortyFourTeams) {
  const auto& teams = TeamFlags::countries();
  ASSERT_EQ(teams.size(), 44u);
  EXPECT_EQ(teams[0].Name, "Argentina");
  EXPECT_EQ(teams[11].Name, "England");
  EXPECT_EQ(teams[11].Code, "GB");
  EXPECT_EQ(teams[39].Name, "UAE");
  EXPECT_EQ(teams[42].Name, "Vietnam");
  EXPECT_EQ(teams[43].Name, "Wales");
  EXPECT_EQ(teams[43].Code, "");
  EXPECT_EQ(teams[43].Tag, "txtTeamWales");
  // Stops before the last team, Wales, whose code is empty and whose tag is built from its name
  // instead; it is checked on its own.
  for (size_t i = 0; i + 1 < teams.size(); ++i) {
    SCOPED_TRACE(teams[i].Name);
    EXPECT_EQ(teams[i].Tag, "txtTeam" + teams[i].Code);
    ASSERT_TRUE(teams[i].Flag);
    EXPECT_EQ(teams[i].Flag->texture->width(), 128);
    EXPECT_EQ(teams[i].Flag->texture->height(), 96);
  }
  EXPECT_TRUE(teams[43].Flag);
}

TEST_F(TeamFlagsTest, LookupIsExactAndCaseSensitive) {
  ASSERT_TRUE(TeamFlags::GetWcCountry("South Korea"));
  EXPECT_EQ(TeamFlags::GetWcCountry("South Korea")->Code, "KR");
  // Compares addresses: the lookup hands out a pointer into the table, not a copy.
  EXPECT_EQ(TeamFlags::GetWcCountry("USA"), &TeamFlags::countries()[41]);
  EXPECT_FALSE(TeamFlags::GetWcCountry("usa"));
  EXPECT_FALSE(TeamFlags::GetWcCountry("South  Korea"));
  EXPECT_FALSE(TeamFlags::GetWcCountry(""));
}

TEST_F(TeamFlagsTest, TeamIndexIsTheTablePositionAndZeroForUnknownNames) {
  struct Case {
    const char* name;
    int index;
  };
  for (Case c : {Case{"Argentina", 0}, Case{"Costa Rica", 6}, Case{"USA", 41}, Case{"Wales", 43}, Case{"wales", 0},
                 Case{"Atlantis", 0}, Case{"", 0}}) {
    // Zero is also Argentina's index, so a caller can't tell an unknown name from the first team.
    EXPECT_EQ(TeamFlags::GetTeamIndex(c.name), c.index) << c.name;
    EXPECT_EQ(Mainmenu::GetTeamIndex(c.name), c.index) << c.name;
  }
}

TEST_F(TeamFlagsTest, NamesWithBlanksResolveThroughTheEscapedResource) {
  EXPECT_EQ(WcCountry::EscapeDataString("Costa Rica"), "Costa%20Rica");
  // Letters, digits and - _ . ~ stay as they are; the slash becomes %2F and the ampersand %26.
  EXPECT_EQ(WcCountry::EscapeDataString("A-Z_a.z~0/9&"), "A-Z_a.z~0%2F9%26");
  for (const char* name : {"Saudi Arabia", "Costa Rica", "South Africa", "South Korea"}) {
    // The made-up code XX does not get in the way, since the flag is found by name.
    WcCountry team(name, "XX", "txtTeamXX");
    EXPECT_TRUE(team.Flag) << name;
  }
  EXPECT_FALSE(log.Contains("not found"));
}

// Each team's pitch material is shipped under its escaped name and shows the
// team's flag.
TEST_F(TeamFlagsTest, EveryTeamHasItsPitchMaterial) {
  for (const auto& team : TeamFlags::countries()) {
    SCOPED_TRACE(team.Name);
    auto material = engine::Resources::Load<engine::Material>("CountryMat/" + WcCountry::EscapeDataString(team.Name));
    ASSERT_TRUE(material);
    ASSERT_TRUE(material->mainTexture());
    ASSERT_TRUE(team.Flag);
    // Compares pixel contents, because the material and the flag may hold separate textures with
    // the same picture.
    EXPECT_EQ(material->mainTexture()->pixels(), team.Flag->texture->pixels());
  }
}

TEST_F(TeamFlagsTest, MissingFlagIsLoggedAndLeftEmpty) {
  WcCountry team("Atlantis", "AT");
  EXPECT_FALSE(team.Flag);
  EXPECT_EQ(team.Tag, "");
  EXPECT_TRUE(log.Contains("Flag for Atlantis not found"));
}

TEST_F(TeamFlagsTest, FlagRowsAreStoredBottomUp) {
  // Poland: white over red.
  const auto& tex = *TeamFlags::GetWcCountry("Poland")->Flag->texture;
  // The texture is 96 rows high, so rows 2 and 93 lie just inside its two edges, and x = 64 is the
  // middle of 128. Red at row 2 shows that row 0 is the bottom.
  auto bottom = tex.GetPixel(64, 2), top = tex.GetPixel(64, 93);
  EXPECT_GT(bottom.r, 0.7f);
  EXPECT_LT(bottom.g, 0.3f);
  EXPECT_GT(top.g, 0.9f);
}
