/*
 * Checks the partner line that the consent dialog builds from a JSON array, and that its Continue
 * button merely logs a warning.
 */
#include <gtest/gtest.h>

#include "carried_over/consent/ConsentDialog.h"
#include "engine/GameObject.h"
#include "testkit/EngineFixture.h"

namespace {

using Assets::Scripts::ConsentDialog;

// The built-in part of the line, compared letter by letter; additions follow it, each after a
// comma and a space.
const std::string kFixed =
    "Partners: Google Adwords, Google Admob, Google Analytics, Google Firebase, Facebook, Kochava, AppLovin, "
    "AdColony, MoPub, Amazon Ads, Mixpanel, Game Analytics, Engine Ads, Tapjoy";

TEST(ConsentDialogTest, ThePartnerLineAddsOnlyPartnersNotListedYet) {
  // A partner is skipped when its name extends one already in the line, not only when it is equal.
  // Earlier additions count too: once Acme is added, Acme Analytics is dropped and Zed still
  // follows. The comparison respects case, so facebook is added next to Facebook. Elements without
  // a usable name are passed over without ending the loop.
  struct Case {
    const char* name;
    const char* partners;  // nullptr: no array
    std::string line;
  } cases[] = {
      {"no array", nullptr, kFixed},
      {"an empty array", "[]", kFixed},
      {"a longer name of a listed one", R"([{"name":"Google Admob Mediation"},{"name":"Partner X"}])",
       kFixed + ", Partner X"},
      {"the same name twice", R"([{"name":"Partner X"},{"name":"Partner X"}])", kFixed + ", Partner X"},
      {"an earlier addition counts", R"([{"name":"Acme"},{"name":"Acme Analytics"},{"name":"Zed"}])",
       kFixed + ", Acme, Zed"},
      {"case matters", R"([{"name":"facebook"}])", kFixed + ", facebook"},
      {"elements without a name", R"([{"id":1},"Acme",{"name":3},{"name":""},null,{"name":"Nova"}])",
       kFixed + ", Nova"},
      {"not an array", R"({"name":"Acme"})", kFixed},
  };
  for (const Case& c : cases) {
    if (!c.partners) {
      EXPECT_EQ(ConsentDialog::parseKochavaPartners(nullptr), c.line) << c.name;
      continue;
    }
    jsonmap::Json partners = jsonmap::Json::parse(c.partners);
    EXPECT_EQ(ConsentDialog::parseKochavaPartners(&partners), c.line) << c.name;
  }
}

class ConsentDialogSceneTest : public testkit::EngineTest {};

TEST_F(ConsentDialogSceneTest, ContinueOnlySaysItDoesNothing) {
  auto* dialog = engine::GameObject::Create("Consent")->AddComponent<ConsentDialog>();
  dialog->Continue();
  // Asserted before the log is indexed; it also requires that creating the dialog logs nothing.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].type, engine::LogType::Warning);
  EXPECT_EQ(log.lines()[0].message, "This button no longer does anything, remove it");
  EXPECT_TRUE(dialog->gameObject()->activeSelf());
}

}  // namespace
