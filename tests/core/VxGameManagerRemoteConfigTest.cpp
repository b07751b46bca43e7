/*
 * Boots the game manager against a scripted remote configuration service and checks what the
 * start-up makes of the values. A test writes the server's JSON or scripts the outcome of a
 * service call, and sets configure where needed, before booting, since the start-up uses them; it
 * then runs frames until the RemoteConfig stage is passed or the main scene is loaded. Results are
 * read from the manager's fields, PlayerPrefs and the log. The parameterised suites put one bad
 * value or failed fetch at a time through the same checks.
 */
#include <nlohmann/json.hpp>
#include <optional>

#include "StartupFixture.h"

namespace startup_test {
namespace {

class RemoteConfigTest : public StartupTest {
 protected:
  // Boots until the values were read (or the start-up moved past the stage).
  void BootAndRead() {
    Boot();
    // Stages compare in start-up order, so this also holds when several stages go by between two
    // checks.
    RunUntil([&] { return manager()->loadingStage() > LoadingStage::RemoteConfig; });
    Frames(2);
  }
};

TEST_F(RemoteConfigTest, EmptyMappingGivesNoKeysAndTheZeroSummary) {
  BootAndRead();
  VxGameManager* m = manager();
  EXPECT_TRUE(VxGameManager::experimentKeys.empty());
  std::string expected;
  // Builds _A_0_B_0 and so on up to _Y_0: 25 letters, each with group 0.
  for (char c = 'A'; c <= 'Y'; ++c) expected += std::string("_") + c + "_0";
  EXPECT_EQ(m->rConfigInfo, expected);
  EXPECT_EQ(m->GetExperimentValue("useVxAdsAB", 0), 0);
  // The list after the colon is empty here, as no experiment was mapped.
  EXPECT_TRUE(log.Contains("No experimentKey found for useVxAdsAB. Available keys: "));
}

TEST_F(RemoteConfigTest, MappedExperimentResolvesIsSummarisedAndCachedForOfflineRuns) {
  // The mapping is JSON text inside a JSON string, hence the escaped quotes. Experiment b points
  // at a key with the number 1; c points at a key whose value "x" is not a number and so counts as
  // not set.
  WriteServer(R"({"RemoteConfigSanityCheck": 99, "useVxAdsAB": 1, "adRefreshLogic": "x", "experimentMapping":
    "[{\"experiment\":\"b\",\"stringname\":\"useVxAdsAB\"}, {\"experiment\":\"c\",\"stringname\":\"adRefreshLogic\"}, {\"experiment\":\"d\",\"stringname\":\"\"}]"})");
  BootAndRead();
  VxGameManager* m = manager();
  // Both the key and the experiment name are stored in upper case, whatever case the server used.
  EXPECT_EQ(VxGameManager::experimentKeys["USEVXADSAB"], "B");
  EXPECT_EQ(m->GetExperimentValue("useVxAdsAB", 0), 1);
  EXPECT_EQ(m->rConfigInfo.substr(0, 8), "_A_0_B_1");
  EXPECT_TRUE(log.Contains("Active experiment c has no value set for remote config key adRefreshLogic!"));
  // -1 is the fallback for an absent entry, so the 1 must have been stored. The upper-case key is
  // part of the entry's name.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("experiment-USEVXADSAB-lastValue", -1), 1);

  m->IsOfflineMode = true;
  // The default passed is 0, so the 1 is the value read earlier. hideAppOpenAd was given no value
  // and comes back as the default.
  EXPECT_EQ(m->GetExperimentValue("useVxAdsAB", 0), 1);
  EXPECT_EQ(m->GetExperimentValue("hideAppOpenAd", 0), 0);
}

TEST_F(RemoteConfigTest, ExperimentNamesBeyondTheLettersFollowThemInTheSummary) {
  WriteServer(R"({"k": 4, "experimentMapping": "[{\"experiment\":\"zz 1\",\"stringname\":\"k\"}]"})");
  BootAndRead();
  std::string info = manager()->rConfigInfo;
  // The name is put in upper case and its space is escaped as %20: "zz 1" becomes ZZ%201, followed
  // by _4 for the value of k.
  EXPECT_TRUE(info.ends_with("_Y_0_ZZ%201_4")) << info;
}

struct BadJsonCase {
  const char* name;
  // Plain pointers that own nothing: the text must live as long as the suite's parameters, as
  // literals and the namespace-scope strings below do.
  const char* server;
  const char* logged;
};

class BadRemoteJsonTest : public RemoteConfigTest, public ::testing::WithParamInterface<BadJsonCase> {};

// Unlike BootAndRead, this runs on to the main scene, to show that a bad value does not hold up
// the rest of the start-up.
TEST_P(BadRemoteJsonTest, IsLoggedTreatedAsNoneAndTheFetchSequenceFinishes) {
  WriteServer(GetParam().server);
  Boot();
  ASSERT_TRUE(RunToMainScene());
  EXPECT_TRUE(log.Contains(GetParam().logged));
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Success);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("VersionRan"), 1.5f) << "the next start uses the short wait";
  // Text that cannot be parsed must leave no popup, not one with default members.
  EXPECT_FALSE(manager()->remotePopup.has_value());
  EXPECT_EQ(manager()->SanityCheck, 99) << "the other values are read";
}

// Values deeper than any document may be, given as text in a server file.
const std::string kDeepMapping = R"({"RemoteConfigSanityCheck": 99, "experimentMapping": ")" +
                                 std::string(70, '[') + std::string(70, ']') + R"("})";
// The brackets balance, so the text is well-formed and it is the 70 nested levels that get it
// refused. They sit in the title to put the depth inside an otherwise ordinary popup object.
const std::string kDeepPopup = R"({"RemoteConfigSanityCheck": 99, "RemotePopup": "{\"title\": )" +
                               std::string(70, '[') + std::string(70, ']') + R"(}"})";

// The cases tell text that does not parse from text that parses to the wrong kind of value: "{}"
// is valid JSON but not an array and gets its own message. The last argument names each test after
// its case; such names must be unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, BadRemoteJsonTest,
    ::testing::Values(BadJsonCase{"mapping", R"({"RemoteConfigSanityCheck": 99, "experimentMapping": "[{oops"})",
                                  "experimentMapping is not valid JSON"},
                      BadJsonCase{"mappingObject", R"({"RemoteConfigSanityCheck": 99, "experimentMapping": "{}"})",
                                  "experimentMapping is not a JSON array"},
                      BadJsonCase{"popup", R"({"RemoteConfigSanityCheck": 99, "RemotePopup": "{title"})",
                                  "RemotePopup is not valid JSON"},
                      BadJsonCase{"deepMapping", kDeepMapping.c_str(), "experimentMapping is not valid JSON"},
                      BadJsonCase{"deepPopup", kDeepPopup.c_str(), "RemotePopup is not valid JSON"}),
    [](const auto& p) { return std::string(p.param.name); });

// A member of a remote record that parses but has another type is logged and
// left at the record's default; the rest of the record and of the remote
// values is read, and the fetch sequence finishes.
struct WrongTypeCase {
  const char* name;
  const char* server;
  // Searched for as a part of the log, and specific enough to name the entry, the member and the
  // ignored value.
  const char* logged;
  int experimentB;  // the group read for the second letter, -1: not mapped
  // nullopt means that no popup may be there at all; otherwise the members are compared one by
  // one.
  std::optional<StandardModule::RemoteConfigPopup> popup;
};

// Found by googletest through the parameter's namespace, so it has to stay beside the struct.
// Without it a failure would show the raw bytes of the case.
void PrintTo(const WrongTypeCase& c, std::ostream* os) { *os << c.name; }

class WrongTypedRemoteMemberTest : public RemoteConfigTest, public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(WrongTypedRemoteMemberTest, IsLoggedAndTheRestIsRead) {
  const WrongTypeCase& c = GetParam();
  WriteServer(c.server);
  Boot();
  ASSERT_TRUE(RunToMainScene());
  EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Success);
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("VersionRan"), 1.5f) << "the next start uses the short wait";
  EXPECT_EQ(manager()->SanityCheck, 99);
  // The popup cases map no experiment and carry -1, so there is no group to compare.
  if (c.experimentB >= 0) {
    EXPECT_EQ(manager()->GetExperimentValue("useVxAdsAB", 0), c.experimentB);
  }
  // ASSERT, because both optionals are dereferenced below once they are known to agree.
  ASSERT_EQ(manager()->remotePopup.has_value(), c.popup.has_value());
  if (c.popup) {
    EXPECT_EQ(manager()->remotePopup->isActive, c.popup->isActive);
    EXPECT_EQ(manager()->remotePopup->title, c.popup->title);
    EXPECT_EQ(manager()->remotePopup->text, c.popup->text);
  }
}

// Each mapping case pairs a faulty member with a good entry or member for b, which must still give
// group 1. In experimentNumber, entry 0 has the number 2 as its name and entry 1 is read as usual.
// In popupTitleNumber the title 5 is dropped and stays empty, while isActive and text are kept. A
// list in place of the popup object leaves nothing to keep, so no popup is expected.
INSTANTIATE_TEST_SUITE_P(
    Values, WrongTypedRemoteMemberTest,
    ::testing::Values(
        WrongTypeCase{"experimentNumber",
                      R"({"RemoteConfigSanityCheck": 99, "useVxAdsAB": 1, "k": 3, "experimentMapping":
                        "[{\"experiment\": 2, \"stringname\": \"k\"}, {\"experiment\": \"b\", \"stringname\": \"useVxAdsAB\"}]"})",
                      "experimentMapping entry 0: experiment is not a text and is ignored: 2", 1, std::nullopt},
        WrongTypeCase{"stringnameFlag",
                      R"({"RemoteConfigSanityCheck": 99, "useVxAdsAB": 1, "experimentMapping":
                        "[{\"experiment\": \"a\", \"stringname\": true}, {\"experiment\": \"b\", \"stringname\": \"useVxAdsAB\"}]"})",
                      "experimentMapping entry 0: stringname is not a text and is ignored: true", 1, std::nullopt},
        WrongTypeCase{"descriptionList",
                      R"({"RemoteConfigSanityCheck": 99, "useVxAdsAB": 1, "experimentMapping":
                        "[{\"experiment\": \"b\", \"description\": [1], \"stringname\": \"useVxAdsAB\"}]"})",
                      "experimentMapping entry 0: description is not a text and is ignored: [1]", 1, std::nullopt},
        WrongTypeCase{"entryNumber",
                      R"({"RemoteConfigSanityCheck": 99, "useVxAdsAB": 1, "experimentMapping":
                        "[3, {\"experiment\": \"b\", \"stringname\": \"useVxAdsAB\"}]"})",
                      "experimentMapping entry 0 is not a JSON object and is ignored: 3", 1, std::nullopt},
        WrongTypeCase{"popupIsActiveNumber",
                      R"({"RemoteConfigSanityCheck": 99, "RemotePopup": "{\"isActive\": 1, \"title\": \"Hi\"}"})",
                      "RemotePopup: isActive is not a flag and is ignored: 1", -1,
                      StandardModule::RemoteConfigPopup{false, "Hi", ""}},
        WrongTypeCase{"popupTitleNumber",
                      R"({"RemoteConfigSanityCheck": 99, "RemotePopup": "{\"isActive\": true, \"title\": 5, \"text\": \"News\"}"})",
                      "RemotePopup: title is not a text and is ignored: 5", -1,
                      StandardModule::RemoteConfigPopup{true, "", "News"}},
        WrongTypeCase{"popupList", R"({"RemoteConfigSanityCheck": 99, "RemotePopup": "[1]"})",
                      "RemotePopup is not a JSON object and is treated as none", -1, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RemoteConfigTest, ValidPopupIsParsed) {
  WriteServer(R"({"RemotePopup": "{\"isActive\": true, \"title\": \"Hi\", \"text\": \"News\"}"})");
  BootAndRead();
  ASSERT_TRUE(manager()->remotePopup.has_value());
  EXPECT_TRUE(manager()->remotePopup->isActive);
  EXPECT_EQ(manager()->remotePopup->text, "News");
}

TEST_F(RemoteConfigTest, ABadValueCostsOnlyItsOwnSetting) {
  WriteServer(R"({"RemoteConfigSanityCheck": 99, "timeBetweenInterstitials": "soon", "MaxAdRefetchDelay": 9})");
  BootAndRead();
  // "soon" is not a number, so the setting stays at 14, its value among the defaults; the 9 next
  // to it is still applied.
  EXPECT_EQ(manager()->TimeBetweenInterstitials, 14);
  EXPECT_EQ(manager()->MaxAdRefetchDelay, 9);
  EXPECT_TRUE(log.Contains("timeBetweenInterstitials could not be read"));
}

TEST_F(RemoteConfigTest, AdditionalExcludedDevicesAreAddedOnceTrimmedAndLowerCased) {
  // Split at the commas this gives "pixel 3", "sm-g960" and "pixel 3" once trimmed and
  // lower-cased. The second is already in the list and the third repeats the first, so one name is
  // added.
  WriteServer(R"({"AdditionalExcludedDevices": " Pixel 3 ,SM-G960, pixel 3"})");
  // Shared with the manager, so the test can read the list after the start-up has changed it.
  auto exclusions = std::make_shared<StandardModule::DeviceExclusionInfo>();
  exclusions->exclusionList = {"sm-g960"};
  configure = [&](VxGameManager& m) { m.deviceExclusionSettings = exclusions; };
  BootAndRead();
  EXPECT_EQ(exclusions->exclusionList, (std::vector<std::string>{"sm-g960", "pixel 3"}));
}

TEST_F(RemoteConfigTest, EventSendProbabilityIsParsedAndListedInTheOrderOfTheText) {
  // No server file is written, so the text comes from the defaults: example_event 0.1, then
  // default_is_1 1.
  BootAndRead();
  EXPECT_FLOAT_EQ(manager()->EventSendProbability["example_event"], 0.1f);
  EXPECT_FLOAT_EQ(manager()->EventSendProbability["default_is_1"], 1.0f);
  // This order is not alphabetical, so the log line must follow the text and not a sorted map.
  EXPECT_TRUE(log.Contains("EventSendProbability Dict: example_event=0.1,default_is_1=1"));
}

// Text that is not an object of event names to numbers: one alert post, and
// the dictionary keeps what it held (empty at the first reading).
class BadEventSendProbabilityTest : public RemoteConfigTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadEventSendProbabilityTest, IsReportedOnceAndKeepsThePreviousDictionary) {
  std::vector<std::string> alerts;
  // The hook stores into a local vector, so each post can be counted as well as read.
  StandardModule::Hooks().yeetMessageToAlertsChannel = [&](const std::string& m) { alerts.push_back(m); };
  // dump() adds the quotes and escapes, which turns the broken text into a proper JSON string: the
  // outer document stays valid and only the inner text is bad.
  WriteServer(std::string(R"({"EventSendProbabilityJson": )") + nlohmann::json(GetParam()).dump() + "}");
  BootAndRead();
  ASSERT_EQ(alerts.size(), 1u);
  // rfind with position 0 can match only at the very start, so this is a prefix test. What follows
  // the colon is the parser's own wording and is left open.
  EXPECT_EQ(alerts[0].rfind("Error parsing EventSendProbabilityJson " + std::string(GetParam()) + ": ", 0), 0u)
      << alerts[0];
  // Also holds for {"a": 0.5, "b": null}: the good entry a must not be kept when b is refused.
  EXPECT_TRUE(manager()->EventSendProbability.empty());
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Success);
}

// One text that does not parse, two with a value that is not a number, and two that are valid JSON
// but not an object.
INSTANTIATE_TEST_SUITE_P(Texts, BadEventSendProbabilityTest,
                         ::testing::Values("{not json", R"({"example_event": "often"})", "[0.5]", "2",
                                           R"({"a": 0.5, "b": null})"));

TEST_F(RemoteConfigTest, DefaultsCarryTheFieldValuesAndTheFixedKeys) {
  // Set on the field gameRatingLink and expected below under the key gameLink. configure has to
  // run before the defaults are collected from the fields.
  configure = [](VxGameManager& m) { m.gameRatingLink = "market://details?id=x"; };
  BootAndRead();
  const auto& d = *manager()->defaults;
  // std::get throws if the variant holds another type, so these lines fix the type of each default
  // as well as its value.
  EXPECT_EQ(std::get<int64_t>(d.at("timeBetweenInterstitials")), 14);
  EXPECT_EQ(std::get<int64_t>(d.at("RemoteConfigSanityCheck")), 99);
  EXPECT_EQ(std::get<int64_t>(d.at("defaultRight")), 1);
  EXPECT_EQ(std::get<std::string>(d.at("experimentMapping")), "");
  EXPECT_EQ(std::get<std::string>(d.at("gameLink")), "market://details?id=x");
  EXPECT_EQ(std::get<std::string>(d.at("EventSendProbabilityJson")),
            "{\"example_event\": 0.1, \"default_is_1\": 1}");
  EXPECT_TRUE(std::get<bool>(d.at("LogEventsToMonitoring")));
  // Compared with a tolerance, because 0.92 has no exact binary form.
  EXPECT_NEAR(std::get<double>(d.at("leaderboardBotTrophyMultiplier")), 0.92, 1e-6);
}

struct FetchCase {
  platform::ScriptedOutcome outcome;
  // A part of the expected message; those for Throttled and ThrowAtStart stop where the variable
  // text begins.
  const char* logged;
};

class FetchFailureTest : public RemoteConfigTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchFailureTest, FailsRemoteConfigurationAndMovesToTheTimeStage) {
  // Scripted before Boot, as the fetch is started during the start-up.
  service().script.fetch = GetParam().outcome;
  Boot();
  RunUntil([&] { return manager()->loadingStage() > LoadingStage::RemoteConfig; });
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Failed);
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
  // The runs that succeed store VersionRan; a failed fetch must not, or the next start would use
  // the short wait.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("VersionRan"));
}

// Faulted and ThrowAtStart differ in when the error appears: in the task that was returned, or in
// the call that should have returned it. Each has its own message.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchFailureTest,
    ::testing::Values(FetchCase{platform::ScriptedOutcome::Throttled, "Remote config fetch throttled until "},
                      FetchCase{platform::ScriptedOutcome::Failure, "Remote Config fetch failed for unknown reason"},
                      FetchCase{platform::ScriptedOutcome::Pending, "Latest Fetch call still pending."},
                      FetchCase{platform::ScriptedOutcome::Cancelled, "FetchAsync task was canceled."},
                      FetchCase{platform::ScriptedOutcome::Faulted, "FetchAsync task encountered some error."},
                      FetchCase{platform::ScriptedOutcome::ThrowAtStart, "Some issue occurred with FetchAsync: "}));

TEST_F(RemoteConfigTest, FailedFetchAtTheStartOfAStageMovesOnAtOnce) {
  // The step that sets the defaults throws here, not the fetch, and the stage must still end as
  // Failed.
  service().script.setDefaults = platform::ScriptedOutcome::ThrowAtStart;
  Boot();
  RunUntil([&] { return manager()->loadingStage() > LoadingStage::RemoteConfig; });
  EXPECT_LT(manager()->realtimeSinceStartup, 1.0f) << "no wait for the time-out";
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Failed);
}

}  // namespace
}  // namespace startup_test

namespace startup_test {
namespace {

TEST_F(RemoteConfigTest, DynamicLinksAreSubscribedAndHandledOnTheMainThread) {
  StandardModules::VxFirebase::VxFirebaseDynamicLinks* links = nullptr;
  // The component is added in configure, so the handler is in place when the fetch sequence sets
  // up the callback.
  configure = [&](VxGameManager& m) {
    links = m.gameObject()->AddComponent<StandardModules::VxFirebase::VxFirebaseDynamicLinks>();
    m.DynamicLinksHandler = links;
  };
  BootAndRead();
  EXPECT_TRUE(log.Contains("Set up dynamic link callback"));
  platform::DynamicLinks::Receive("https://d.example/x?level=3#deep");
  // Waits until the link has been delivered. Without this the check below could pass merely
  // because nothing had arrived yet.
  platform::DynamicLinks::WaitForDeliveries();
  EXPECT_FALSE(log.Contains("Received dynamic link ")) << "handled on the main thread, later";
  // One frame is enough for the main thread to pick up the delivered link.
  Frames(1);
  EXPECT_TRUE(log.Contains("Received dynamic link https://d.example/x?level=3#deep"));
  // The query and the fragment are logged with their leading ? and #.
  EXPECT_TRUE(log.Contains("Dynamic Link parameters: ?level=3"));
  EXPECT_TRUE(log.Contains("Dynamic Deep link: #deep"));
}

TEST_F(RemoteConfigTest, UnsupportedDynamicLinksAreLoggedAndTheFetchGoesOn) {
  // A process-wide switch, cleared before Boot so that the start-up sees it, and set again once
  // the main scene is reached.
  platform::DynamicLinks::supported() = false;
  configure = [](VxGameManager& m) {
    m.DynamicLinksHandler = m.gameObject()->AddComponent<StandardModules::VxFirebase::VxFirebaseDynamicLinks>();
  };
  Boot();
  ASSERT_TRUE(RunToMainScene());
  platform::DynamicLinks::supported() = true;
  EXPECT_TRUE(log.Contains("Dynamic link not supported on this platform"));
  EXPECT_EQ(manager()->remoteConfigInitialized, Status::Success);
}

// Appends its name to a list it shares with the other events, so the list shows both the order and
// the number of sends.
struct RecordedEvent : StandardModule::SendableEvent {
  explicit RecordedEvent(std::vector<std::string>& s) : sent(s) {}
  void SendEvent(const std::string& name) override { sent.push_back(name); }
  // A reference: the vector must outlive every call of SendEvent.
  std::vector<std::string>& sent;
};

TEST_F(RemoteConfigTest, HeldEventsAreSentInOrderAtTheMainSceneLoad) {
  std::vector<std::string> sent;
  configure = [&](VxGameManager& m) {
    // Held while the manager is being configured, long before the main scene whose load releases
    // them.
    m.HoldEvent(std::make_shared<RecordedEvent>(sent), "first");
    m.HoldEvent(std::make_shared<RecordedEvent>(sent), "second");
  };
  Boot();
  ASSERT_TRUE(RunToMainScene());
  // Comparing the whole list also rules out an event that is sent twice.
  EXPECT_EQ(sent, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(manager()->heldEventsFired);
}

}  // namespace
}  // namespace startup_test
