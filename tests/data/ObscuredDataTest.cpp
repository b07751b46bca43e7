/*
 * Checks how values that are masked in memory pass to and from JSON. ObscuredDataUtils writes and
 * reads them as plain values, while serializing them without its settings exposes only the masked
 * form. Reading has two modes, chosen by the last argument of FromJson: one skips bad members and
 * logs a single report, the other throws at a bad value and logs nothing. Profile is the common
 * sample, and its defaults show which members a document really changed. The last tests cover
 * sums, text search, number spacing and stored integer preferences.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

#include "data/PlayerPrefsHandler.h"
#include "data/obscured/ObscuredDataConverter.h"
#include "data/obscured/ObscuredDataUtils.h"
#include "testkit/EngineFixture.h"

using namespace ObscuredTypes;
using StandardModules::Scripts::ObscuredDataUtils;

namespace {

// Gives Profile a nested object, so that error paths such as inner.count can be checked.
struct Inner {
  int32_t count = 0;
  static constexpr auto JsonMembers() { return std::tuple{jsonmap::member("count", &Inner::count)}; }
};

struct Profile {
  std::optional<std::string> name;
  // A default that is not empty shows whether a null in the document replaced the member or was
  // passed over.
  std::string title = "keep";
  int32_t score = 0;
  bool active = false;
  ObscuredInt coins;
  ObscuredBool premium;
  ObscuredFloat ratio;
  ObscuredString tag;
  std::optional<ObscuredInt> bonus;
  Inner inner;
  std::vector<int32_t> levels;

  // The expected JSON texts below follow this order, so moving an entry breaks them.
  static constexpr auto JsonMembers() {
    return std::tuple{jsonmap::member("name", &Profile::name),     jsonmap::member("title", &Profile::title),
                      jsonmap::member("score", &Profile::score),   jsonmap::member("active", &Profile::active),
                      jsonmap::member("coins", &Profile::coins),   jsonmap::member("premium", &Profile::premium),
                      jsonmap::member("ratio", &Profile::ratio),   jsonmap::member("tag", &Profile::tag),
                      jsonmap::member("bonus", &Profile::bonus),   jsonmap::member("inner", &Profile::inner),
                      jsonmap::member("levels", &Profile::levels)};
  }
};

class ObscuredDataTest : public testkit::EngineTest {};

}  // namespace

TEST_F(ObscuredDataTest, GetJsonWritesHiddenValuesPlainAndLeavesOutNullsOnly) {
  // A string is returned as it is, neither quoted nor parsed, even when it is not JSON.
  EXPECT_EQ(ObscuredDataUtils::GetJson(std::string("not { json")), "not { json");
  EXPECT_EQ(ObscuredDataUtils::GetJson("plain"), "plain");
  EXPECT_EQ(ObscuredDataUtils::GetJson(nullptr), "null");
  EXPECT_EQ(ObscuredDataUtils::GetJson(std::optional<Profile>()), "null");

  Profile p;
  p.coins = 1200;
  p.premium = true;
  p.ratio = 0.5f;
  p.tag = "vip";
  // The empty name and bonus are left out, while zero, false and the empty list are written. An
  // empty optional becomes "null" only when it is the whole document.
  EXPECT_EQ(ObscuredDataUtils::GetJson(p),
            "{\"title\":\"keep\",\"score\":0,\"active\":false,\"coins\":1200,\"premium\":true,\"ratio\":0.5,"
            "\"tag\":\"vip\",\"inner\":{\"count\":0},\"levels\":[]}");
  p.name = "Ann";
  p.bonus = 3;
  EXPECT_NE(ObscuredDataUtils::GetJson(p).find("{\"name\":\"Ann\","), std::string::npos);
  EXPECT_NE(ObscuredDataUtils::GetJson(p).find("\"bonus\":3,"), std::string::npos);
}

TEST_F(ObscuredDataTest, HiddenValuesAreMaskedInMemoryAndInPlainJson) {
  ObscuredInt coins = 1200;
  EXPECT_EQ(coins.Get(), 1200);
  // The empty settings carry no converter, so the value's own fields are written, and the real
  // number must not show among them.
  std::string masked = jsonmap::SerializeObject(coins, {});
  EXPECT_NE(masked.find("\"hiddenValue\""), std::string::npos);
  EXPECT_EQ(masked.find("1200"), std::string::npos);
  ObscuredString tag = "secret";
  EXPECT_EQ(std::string(tag), "secret");
  EXPECT_EQ(jsonmap::SerializeObject(tag, {}).find("secret"), std::string::npos);
  EXPECT_EQ(ObscuredFloat(2.25f).Get(), 2.25f);
  EXPECT_TRUE(ObscuredBool(true).Get());
}

TEST_F(ObscuredDataTest, ConverterTakesExactlyTheFourHiddenKinds) {
  StandardModules::Scripts::ObscuredDataConverter converter;
  for (std::type_index t : {std::type_index(typeid(ObscuredInt)), std::type_index(typeid(ObscuredFloat)),
                            std::type_index(typeid(ObscuredBool)), std::type_index(typeid(ObscuredString))})
    EXPECT_TRUE(converter.CanConvert(t)) << t.name();
  // An optional around a hidden value is not a hidden kind itself, yet bonus above is still
  // written as a plain 3.
  for (std::type_index t : {std::type_index(typeid(int32_t)), std::type_index(typeid(std::string)),
                            std::type_index(typeid(std::optional<ObscuredInt>)), std::type_index(typeid(Inner))})
    EXPECT_FALSE(converter.CanConvert(t)) << t.name();
}

TEST_F(ObscuredDataTest, ConverterReadsPlainValuesAsThePlatformConverts) {
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Numbers in text may have
  // spaces around them, which the text kind keeps. 3e10 and -2147483649 lie outside 32 bits, so
  // they fail as integers but not as floats. Any number but zero is true, while text must spell
  // out the word, in any case.
  struct Case {
    const char* json;  // the member's value
    std::optional<int32_t> coins;
    std::optional<bool> premium;
    std::optional<float> ratio;
    std::optional<std::string> tag;  // nothing: the conversion fails
  } cases[] = {
      {"7", 7, true, 7.0f, "7"},
      {"2.5", 2, true, 2.5f, "2.5"},
      {"3.5", 4, true, 3.5f, "3.5"},
      {"-2.5", -2, true, -2.5f, "-2.5"},
      {"0", 0, false, 0.0f, "0"},
      {"true", 1, true, 1.0f, "True"},
      {"\" 12 \"", 12, std::nullopt, 12.0f, " 12 "},
      {"\"TRUE\"", std::nullopt, true, std::nullopt, "TRUE"},
      {"\"abc\"", std::nullopt, std::nullopt, std::nullopt, "abc"},
      {"3e10", std::nullopt, true, 3e10f, "30000000000.0"},
      {"2147483647", INT_MAX, true, 2147483647.0f, "2147483647"},
      {"-2147483649", std::nullopt, true, -2147483649.0f, "-2147483649"},
      {"1e39", std::nullopt, true, std::nullopt, "1e+39"},  // beyond a float: JSON has no infinity
      // No plain value: nothing, which is the kind's default.
      {"{}", 0, false, 0.0f, ""},
      {"[1]", 0, false, 0.0f, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string v = c.json;
    // Puts one member in each document, so that a value one kind refuses cannot stop the others
    // from being read. With false as the last argument a refusal is thrown.
    auto read = [&](const char* member) {
      return ObscuredDataUtils::FromJson<Profile>("{\"" + std::string(member) + "\":" + v + "}", false);
    };
    auto check = [&](const char* member, const auto& expected, auto get) {
      // An empty expectation means that the conversion must throw; it does not mean that the
      // member ends up empty.
      if (expected) {
        auto p = read(member);
        ASSERT_TRUE(p);
        EXPECT_EQ(get(*p), *expected) << member;
      } else {
        EXPECT_THROW(read(member), jsonmap::JsonError) << member;
      }
    };
    check("coins", c.coins, [](const Profile& p) { return p.coins.Get(); });
    check("premium", c.premium, [](const Profile& p) { return p.premium.Get(); });
    check("ratio", c.ratio, [](const Profile& p) { return p.ratio.Get(); });
    check("tag", c.tag, [](const Profile& p) { return p.tag.Get(); });
  }
}

TEST_F(ObscuredDataTest, FromJsonWithCaughtErrorsSkipsBadMembersAndReportsThemOnce) {
  // Three faults at different depths: a plain member, a nested one and a list element. Each is
  // skipped alone, so [1,"two",3] becomes {1, 3} and the other members keep their values or
  // defaults.
  auto p = ObscuredDataUtils::FromJson<Profile>(
      "{\"name\":\"Ann\",\"score\":\"lots\",\"coins\":5,\"inner\":{\"count\":\"x\"},\"levels\":[1,\"two\",3]}", true);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->name, "Ann");
  EXPECT_EQ(p->score, 0);
  EXPECT_EQ(p->coins.Get(), 5);
  EXPECT_EQ(p->levels, (std::vector<int32_t>{1, 3}));
  // All three faults share one log entry, which is why the checks below search a single message
  // for each path. The index in levels[1] is the place in the document, not in the shortened list.
  ASSERT_EQ(log.Count(engine::LogType::Error), 1u);
  const std::string& report = log.lines().back().message;
  EXPECT_TRUE(report.starts_with("_"));
  EXPECT_NE(report.find(" for: score"), std::string::npos);
  EXPECT_NE(report.find(" for: inner.count"), std::string::npos);
  EXPECT_NE(report.find(" for: levels[1]"), std::string::npos);

  // Nulls are read as they come: an optional empties, a number fails.
  log.Clear();
  // In this mode a null reaches the member: it empties the title, and for the score it is an error
  // that gets reported.
  p = ObscuredDataUtils::FromJson<Profile>("{\"name\":null,\"title\":null,\"score\":null}", true);
  EXPECT_FALSE(p->name);
  EXPECT_EQ(p->title, "");
  EXPECT_TRUE(log.Contains(" for: score"));

  // A document that is no JSON, or nested past the limit, is reported, never a crash.
  for (std::string bad : {std::string("{\"name\":"), std::string(100'000, '[')}) {
    log.Clear();
    EXPECT_FALSE(ObscuredDataUtils::FromJson<Profile>(bad, true));
    EXPECT_TRUE(log.Contains(" for: "));
  }
  EXPECT_FALSE(ObscuredDataUtils::FromJson<Profile>("null", true));
}

TEST_F(ObscuredDataTest, FromJsonWithoutCaughtErrorsKeepsMembersOverNullsAndThrows) {
  // In this mode nulls are passed over before any conversion, so the title keeps its default and
  // the null for coins raises no error.
  auto p = ObscuredDataUtils::FromJson<Profile>("{\"title\":null,\"score\":4,\"coins\":null}", false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->title, "keep");
  EXPECT_EQ(p->score, 4);
  EXPECT_THROW(ObscuredDataUtils::FromJson<Profile>("{\"score\":\"lots\"}", false), jsonmap::JsonError);
  EXPECT_THROW(ObscuredDataUtils::FromJson<Profile>("[1,2]", false), jsonmap::JsonError);
  EXPECT_THROW(ObscuredDataUtils::FromJson<Profile>(std::string(100'000, '['), false), jsonmap::JsonError);
  // The exception already tells the caller what went wrong, so nothing is logged as well.
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(ObscuredDataTest, SumContainsAndSpacedNumbers) {
  EXPECT_EQ(ObscuredDataUtils::Sum(std::vector<ObscuredInt>{}).Get(), 0);
  EXPECT_EQ(ObscuredDataUtils::Sum(std::vector<ObscuredInt>{1, 2, 3}).Get(), 6);
  // The sum wraps round in 32 bits: 2147483647 plus 1 gives -2147483648, with no error.
  std::array<ObscuredInt, 2> wraps{INT_MAX, 1};
  EXPECT_EQ(ObscuredDataUtils::Sum(wraps).Get(), INT_MIN);

  EXPECT_TRUE(ObscuredDataUtils::Contains(ObscuredString("Goalkeeper"), "keep"));
  EXPECT_FALSE(ObscuredDataUtils::Contains(ObscuredString("Goalkeeper"), "Keep"));

  // Digits are grouped in threes from the right, and the minus sign stays with the first group.
  // Zero gives an empty text, so callers that want a "0" must handle it themselves. INT_MIN is
  // listed because its positive value does not fit in 32 bits.
  struct Case {
    int32_t number;
    const char* text;
  } cases[] = {{1234567, "1 234 567"}, {-1234, "-1 234"}, {0, ""},  {999, "999"},
               {1000, "1 000"},       {-7, "-7"},         {INT_MIN, "-2 147 483 648"}};
  for (const auto& c : cases) EXPECT_EQ(ObscuredDataUtils::SpaceFormatString(c.number), c.text) << c.number;
}

TEST_F(ObscuredDataTest, IntegerPreferencesReadMinusOneWhenAbsent) {
  auto& prefs = StandardModule::Utils::PlayerPrefsHandler::Instance();
  EXPECT_EQ(&prefs, &StandardModule::Utils::PlayerPrefsHandler::Instance());
  // Absent reads as -1 and not 0, since 0 is a value that can be stored, as the last check shows.
  // A stored -1 would look the same as an absent entry.
  EXPECT_EQ(prefs.GetCustomSavedPlayerPrefValue("notification-Lives"), -1);
  prefs.SetCustomSavedPlayerPrefValue("notification-Lives", 7);
  EXPECT_EQ(prefs.GetCustomSavedPlayerPrefValue("notification-Lives"), 7);
  prefs.SetCustomSavedPlayerPrefValue("notification-Lives", 0);
  EXPECT_EQ(prefs.GetCustomSavedPlayerPrefValue("notification-Lives"), 0);
}
