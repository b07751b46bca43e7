/*
 * Checks three small pieces that stand in for online services: the naming of region codes, a
 * player's public profile with its two text forms, and placeholder components. The region table is
 * run twice, first with no localization and then in German, so one list of cases covers both the
 * built-in English names and the table lookup. Localization is reached through process-wide hooks,
 * which the region test empties before it ends. The profile tests build plain values and need no
 * engine, while the other two groups run on the engine fixture.
 */
#include <gtest/gtest.h>

#include "carried_over/online/CloudRegion.h"
#include "carried_over/online/OnlinePlaceholders.h"
#include "carried_over/online/OnlineStatusData.h"
#include "carried_over/online/PublicProfile.h"
#include "data/obscured/ObscuredDataUtils.h"
#include "engine/GameObject.h"
#include "core/FrameworkHooks.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "localization/StringTable.h"
#include "testkit/EngineFixture.h"
#include "testkit/Localized.h"

namespace {

using StandardModule::CloudRegion;
using StandardModules::VxFirebase::Database::PublicProfile;

class CloudRegionTest : public testkit::EngineTest {};

TEST_F(CloudRegionTest, RegionCodesGiveTheirNamesThroughTheGeneralTable) {
  struct Case {
    std::optional<std::string> code;
    const char* key;
    const char* english;
  } cases[] = {
      {"asia", "txtAsia", "Asia"},
      {"rue", "txtRuEast", "Russia East"},
      {"sa", "txtSouthAmerica", "South America"},
      {"in", "txtIndia", "India"},
      {"us", "txtUS", "United States"},
      {"tr", "txtTurkey", "Turkey"},
      {"eu", "txtEU", "Europe"},
      {"ru", "txtRuWest", "Russia West"},
      {"usw", "txtUSWest", "US West"},
      {"za", "txtSouthAfrica", "South Africa"},
      {"kr", "txtSouthKorea", "South Korea"},
      {"au", "txtAu", "Australia"},
      {"jp", "txtJapan", "Japan"},
      {"cae", "txtCanada", "Canada"},
      {"eu/*", "txtEU", "Europe"},
      {"us/*/*", "txtUS", "United States"},
      {"/*usw", "txtUSWest", "US West"},
      {"US", "txtAutomatic", "Automatic"},
      {"eu/0", "txtAutomatic", "Automatic"},
      {"", "txtAutomatic", "Automatic"},
      {"mars", "txtAutomatic", "Automatic"},
      {std::nullopt, "txtAutomatic", "Automatic"},
  };
  // Without localization, the English names; with it, the current language's texts of the keys.
  for (const Case& c : cases)
    EXPECT_EQ(CloudRegion::GetNameForRegionCode(c.code), c.english) << c.code.value_or("(none)");
  // The English pass has to come before this call, because afterwards the same codes are expected
  // to give German texts.
  testkit::StartLocalization("DE");
  // The expected texts are looked up by key in the shipped strings, so a reworded translation does
  // not break the loop below.
  auto german = Localization::StringTable::Parse(
      engine::Resources::Load<engine::TextAsset>("Localization/strings-DE")->text);
  for (const Case& c : cases)
    EXPECT_EQ(CloudRegion::GetNameForRegionCode(c.code), german.Lookup(c.key)) << c.code.value_or("(none)");
  // One literal text guards against both sides of the loop being wrong alike, for instance by both
  // returning the key.
  EXPECT_EQ(CloudRegion::GetNameForRegionCode("eu"), "Europa");
  StandardModule::Hooks() = {};
  // Fourteen rows for the plain codes above and a last one with a null code, so a caller walking
  // the rows must check the pointer before reading it as text.
  ASSERT_EQ(CloudRegion::Rows().size(), 15u);
  EXPECT_EQ(CloudRegion::Rows().back().code, nullptr);
}

// This is a plain cut with no table lookup: "eu/0" gives "eu" here, although the name lookup
// treats it as unknown. Text without a slash comes back whole, and a leading slash leaves nothing.
TEST_F(CloudRegionTest, TheServiceRegionIsTheTextBeforeTheFirstSlash) {
  struct Case {
    const char* region;
    const char* name;
  } cases[] = {{"eu/0", "eu"}, {"usw", "usw"}, {"us/*/x", "us"}, {"/eu", ""}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(CloudRegion::GetPunRegionName(c.region), c.name) << c.region;
}

TEST(PublicProfileTest, TheLanguageCodeFallsBackToEnglish) {
  EXPECT_EQ(PublicProfile().GetLanguageCode(), "EN");
  PublicProfile profile("p1", 2, "Kit", 300, "token", "uid", "ref", "");
  EXPECT_EQ(profile.GetLanguageCode(), "EN");
  // The code is read at the time of the call, so a later change to the field shows.
  profile.languageCode = "HI";
  EXPECT_EQ(profile.GetLanguageCode(), "HI");
}

TEST(PublicProfileTest, StoredWholeButLoggedWithoutTheTokenAndIds) {
  // The constructor takes the nickname before the trophies, while the JSON writes the trophies
  // first.
  PublicProfile profile("photon-42", 7, "Kit", 1300, "push-secret", "uid-99", "friend-5", "PT");
  EXPECT_EQ(profile.GetPublicProfileJson(),
            R"({"PhotonUserId":"photon-42","AvatarId":7,"Trophies":1300,"Nickname":"Kit",)"
            R"("RegistrationToken":"push-secret","FirebaseUid":"uid-99","ReferrerId":"friend-5","languageCode":"PT"})");
  std::string shown = profile.ToString();
  // The raw values are searched for one by one, so a secret leaking under another key would be
  // caught too.
  for (const char* secret : {"push-secret", "photon-42", "uid-99", "friend-5"})
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret << " in " << shown;
  EXPECT_NE(shown.find("\"Nickname\":\"Kit\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"RegistrationToken\":\"<hidden>\""), std::string::npos) << shown;
  // Absent texts are left out of the record.
  EXPECT_EQ(PublicProfile().GetPublicProfileJson(), R"({"AvatarId":0,"Trophies":0})");
  // Hiding a value does not add a key: an absent token stays absent instead of showing as
  // "<hidden>".
  EXPECT_EQ(PublicProfile().ToString(), R"({"AvatarId":0,"Trophies":0})");
}

class OnlinePlaceholdersTest : public testkit::EngineTest {};

TEST_F(OnlinePlaceholdersTest, PlaceholdersSitInASceneAndDoNothing) {
  using standardmodules::Firebase::Database::NicknameController;
  engine::GameObject* go = engine::GameObject::Create("Online");
  NicknameController::Instance = go->AddComponent<NicknameController>();
  go->AddComponent<standardmodules::Firebase::Database::LeaderboardController>();
  go->AddComponent<StandardModules::VxFirebase::Database::SocialController>();
  go->AddComponent<StandardModules::Photon::Scripts::VxPhotonManager>();
  StandardModule::VxPhotonConnectionManager connection;
  (void)connection;
  // A few frames give the components' per-frame code a chance to run; the empty log then shows
  // that they stayed quiet.
  Frames(3);
  EXPECT_TRUE(NicknameController::Instance);
  // NoError is not zero, so a zero-initialized value of this enum does not mean success.
  EXPECT_EQ(static_cast<int>(NicknameController::UsernameFetchError::NoError), 3);
  EXPECT_TRUE(log.lines().empty());
  engine::Object::DestroyImmediate(go);
  // The test does not clear Instance; it reads as empty because the object it refers to is
  // destroyed.
  EXPECT_FALSE(NicknameController::Instance);

  // The tick count is far beyond 32 bits and must come out in full digits.
  StandardModules::VxPhoton::OnlineStatusData status{30, 638000000000000000};
  EXPECT_EQ(StandardModules::Scripts::ObscuredDataUtils::GetJson(status),
            R"({"TimeToLogout":30,"utcSendTicks":638000000000000000})");
}

}  // namespace
