/*
 * Drives RemoteConfigService through a server file on disk and checks which values a game sees.
 * Fetched values stay apart until ActivateAsync makes them current, and lookups fall back from
 * active values to defaults to a static value. Tasks finish on engine frames, so a test starts one
 * and passes it to Await, which steps frames until it is done. ResetDefaultInstance plays the part
 * of a restart: the new instance loads the state file, and a damaged one is set aside.
 */
#include "platform/RemoteConfigService.h"

#include <filesystem>
#include <fstream>

#include "platform/ServicePump.h"
#include "testkit/EngineFixture.h"

namespace {

using platform::LastFetchStatus;
using platform::RemoteConfigService;
using platform::ScriptedOutcome;

class RemoteConfigServiceTest : public testkit::EngineTest {
 protected:
  RemoteConfigServiceTest() {
    // The pump and the default service instance are static, so what an earlier test left there has
    // to go before this one starts.
    platform::ServicePump::Clear();
    server = (dataDir / "server.json").string();
    RemoteConfigService::SetServerFile(server);
    RemoteConfigService::ResetDefaultInstance();
  }
  ~RemoteConfigServiceTest() override { RemoteConfigService::SetServerFile(""); }
  // Looks the instance up anew each time, since ResetDefaultInstance replaces it and a kept
  // reference would go stale.
  RemoteConfigService& service() { return RemoteConfigService::DefaultInstance(); }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the next fetch; earlier content is replaced.
  void WriteServer(const std::string& text) { std::ofstream(server) << text; }
  template <class T>
  void Await(const std::shared_ptr<T>& task) {
    // At most 600 frames, so a task that does not finish fails the test instead of hanging it. The
    // ASSERT leaves Await alone, and the caller carries on.
    for (int i = 0; i < 600 && !task->IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(task->IsCompleted());
  }
  std::string server;
};

TEST_F(RemoteConfigServiceTest, ValuesComeFromActiveThenDefaultsThenNothing) {
  WriteServer(R"({"a": "remote", "n": 7, "flag": true})");
  // a exists on both sides, b and d as defaults only, n and flag on the server only, which covers
  // each step of the fallback.
  Await(service().SetDefaultsAsync({{"a", std::string("default")}, {"b", int64_t{3}}, {"d", 0.5}}));
  EXPECT_EQ(service().GetValue("a").StringValue(), "default");
  Await(service().FetchAsync({}));
  EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(service().GetValue("a").StringValue(), "default") << "fetched values wait for activation";
  auto activate = service().ActivateAsync();
  Await(activate);
  EXPECT_TRUE(activate->Result());
  EXPECT_EQ(service().GetValue("a").StringValue(), "remote");
  EXPECT_EQ(service().GetValue("n").LongValue(), 7);
  EXPECT_TRUE(service().GetValue("flag").BooleanValue());
  EXPECT_EQ(service().GetValue("b").LongValue(), 3);
  EXPECT_DOUBLE_EQ(service().GetValue("d").DoubleValue(), 0.5);
  EXPECT_EQ(service().GetValue("missing").Source(), platform::ValueSource::StaticValue);

  auto again = service().ActivateAsync();
  Await(again);
  EXPECT_FALSE(again->Result()) << "nothing new to activate";
}

TEST_F(RemoteConfigServiceTest, IntegerGetterRaisesOnMissingOrNonNumericValues) {
  // big is text and larger than 32 bits can hold, yet it reads as an integer; 1.5 is refused and
  // not rounded.
  WriteServer(R"({"word": "abc", "frac": 1.5, "big": "9000000000"})");
  Await(service().FetchAsync({}));
  Await(service().ActivateAsync());
  EXPECT_THROW(service().GetValue("missing").LongValue(), std::invalid_argument);
  EXPECT_THROW(service().GetValue("word").LongValue(), std::invalid_argument);
  EXPECT_THROW(service().GetValue("frac").LongValue(), std::invalid_argument);
  EXPECT_THROW(service().GetValue("word").DoubleValue(), std::invalid_argument);
  EXPECT_EQ(service().GetValue("big").LongValue(), 9000000000LL);
}

TEST_F(RemoteConfigServiceTest, ResultsArriveOnALaterFrameAfterTheLatency) {
  WriteServer("{}");
  service().script.fetchLatencySeconds = 0.5;
  auto task = service().FetchAsync({});
  Frames(1);
  EXPECT_FALSE(task->IsCompleted());
  // About 0.4 s is short of the 0.5 s latency; another 0.2 s passes it.
  Seconds(0.4f);
  EXPECT_FALSE(task->IsCompleted());
  Seconds(0.2f);
  EXPECT_TRUE(task->IsCompletedSuccessfully());
}

struct OutcomeCase {
  // outcome is what the test scripts; the other three members are what it expects. reason is
  // compared for failures only, so {} stands for no expectation.
  ScriptedOutcome outcome;
  engine::TaskStatus task;
  LastFetchStatus status;
  platform::FetchFailureReason reason;
};

class FetchOutcomeTest : public RemoteConfigServiceTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(FetchOutcomeTest, EndsTheTaskAndTheInfoAsScripted) {
  WriteServer(R"({"a": 1})");
  service().script.fetch = GetParam().outcome;
  auto task = service().FetchAsync({});
  Await(task);
  // A failed or throttled fetch still completes its task normally; the failure has to be read from
  // Info. Of the cases below, just Cancelled and Faulted end the task in another state.
  EXPECT_EQ(task->Status(), GetParam().task);
  EXPECT_EQ(service().Info().lastFetchStatus, GetParam().status);
  if (GetParam().status == LastFetchStatus::Failure) {
    EXPECT_EQ(service().Info().lastFetchFailureReason, GetParam().reason);
  }
  if (GetParam().outcome == ScriptedOutcome::Throttled) {
    EXPECT_GT(service().Info().throttledEndTime, engine::DateTime::UtcNow());
  }
}

using engine::TaskStatus;
using platform::FetchFailureReason;
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchOutcomeTest,
    ::testing::Values(
        OutcomeCase{ScriptedOutcome::Success, TaskStatus::RanToCompletion, LastFetchStatus::Success, {}},
        OutcomeCase{ScriptedOutcome::Failure, TaskStatus::RanToCompletion, LastFetchStatus::Failure,
                    FetchFailureReason::Error},
        OutcomeCase{ScriptedOutcome::Throttled, TaskStatus::RanToCompletion, LastFetchStatus::Failure,
                    FetchFailureReason::Throttled},
        OutcomeCase{ScriptedOutcome::Pending, TaskStatus::RanToCompletion, LastFetchStatus::Pending, {}},
        OutcomeCase{ScriptedOutcome::Cancelled, TaskStatus::Canceled, LastFetchStatus::Failure,
                    FetchFailureReason::Error},
        OutcomeCase{ScriptedOutcome::Faulted, TaskStatus::Faulted, LastFetchStatus::Failure,
                    FetchFailureReason::Error}));

TEST_F(RemoteConfigServiceTest, ThrowAtStartRaisesFromTheCall) {
  service().script.fetch = ScriptedOutcome::ThrowAtStart;
  // The exception leaves the call itself, so there is no task to wait for.
  EXPECT_THROW(service().FetchAsync({}), std::runtime_error);
  service().script.activate = ScriptedOutcome::ThrowAtStart;
  EXPECT_THROW(service().ActivateAsync(), std::runtime_error);
}

TEST_F(RemoteConfigServiceTest, UnreachableServerIsAFailureAndKeepsEarlierValues) {
  WriteServer(R"({"a": "first"})");
  Await(service().FetchAsync({}));
  Await(service().ActivateAsync());
  // An empty file, text that is no JSON, and JSON that is no object.
  for (const char* broken : {"", "not json", "[1,2]"}) {
    WriteServer(broken);
    Await(service().FetchAsync({}));
    EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Failure) << broken;
  }
  std::filesystem::remove(server);
  Await(service().FetchAsync({}));
  EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(service().GetValue("a").StringValue(), "first");
}

TEST_F(RemoteConfigServiceTest, FetchedAndActiveValuesSurviveARestart) {
  WriteServer(R"({"a": "one"})");
  Await(service().FetchAsync({}));
  Await(service().ActivateAsync());
  // Fetched but not activated, so the restart has to keep both sets apart: one stays active and
  // two stays pending.
  WriteServer(R"({"a": "two"})");
  Await(service().FetchAsync({}));

  RemoteConfigService::ResetDefaultInstance();
  EXPECT_EQ(service().GetValue("a").StringValue(), "one");
  auto activate = service().ActivateAsync();
  Await(activate);
  EXPECT_TRUE(activate->Result()) << "the value fetched last run is activated now";
  EXPECT_EQ(service().GetValue("a").StringValue(), "two");
}

TEST_F(RemoteConfigServiceTest, DamagedStateIsKeptAsideAndTheServiceStartsEmpty) {
  // Written before the reset, because the state is loaded by the new instance.
  std::ofstream(RemoteConfigService::StateFile()) << "{broken";
  RemoteConfigService::ResetDefaultInstance();
  EXPECT_EQ(service().GetValue("a").Source(), platform::ValueSource::StaticValue);
  EXPECT_TRUE(std::filesystem::exists(RemoteConfigService::StateFile() + ".damaged-1"));
  EXPECT_TRUE(log.Contains("kept aside"));
}

// The server file is not ours: whatever is wrong with it fails the fetch,
// keeps the values fetched before and leaves the file as it is.
TEST_F(RemoteConfigServiceTest, ADeepOrOversizedServerFileIsAFailedFetch) {
  WriteServer(R"({"a": "first"})");
  Await(service().FetchAsync({}));
  Await(service().ActivateAsync());
  // The first text is well-formed but nested 100,000 deep; the second is 9 bytes over the size
  // limit because of the characters around the x's.
  const std::string bad[] = {
      "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
      "{\"a\": \"" + std::string(platform::kMaxServerFileBytes, 'x') + "\"}",
  };
  for (const std::string& text : bad) {
    WriteServer(text);
    Await(service().FetchAsync({}));
    EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(service().GetValue("a").StringValue(), "first");
    EXPECT_EQ(std::filesystem::file_size(server), text.size()) << "never renamed or changed";
    EXPECT_FALSE(std::filesystem::exists(server + ".damaged-1"));
  }
  auto activate = service().ActivateAsync();
  Await(activate);
  EXPECT_FALSE(activate->Result()) << "nothing new was fetched";
}

TEST_F(RemoteConfigServiceTest, AServerValueThatIsJsonIsKeptAsItsText) {
  WriteServer(R"({"mapping": [{"experiment": "b"}], "n": 1.5, "none": null})");
  Await(service().FetchAsync({}));
  Await(service().ActivateAsync());
  // The value is written out again in compact form: the space after the colon is gone. A null
  // reads as an empty text.
  EXPECT_EQ(service().GetValue("mapping").StringValue(), R"([{"experiment":"b"}])");
  EXPECT_EQ(service().GetValue("n").StringValue(), "1.5");
  EXPECT_EQ(service().GetValue("none").StringValue(), "");
}

// A state this service did not write would fail again at every start: it
// goes aside like an unparsable one and the next save replaces it.
struct DamagedState {
  const char* name;
  // A function rather than a string, so the large texts are built when their case runs and not at
  // registration.
  std::string (*text)();
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in place of the raw
// bytes.
void PrintTo(const DamagedState& c, std::ostream* os) { *os << c.name; }

class DamagedStateTest : public RemoteConfigServiceTest, public testing::WithParamInterface<DamagedState> {};

TEST_P(DamagedStateTest, IsSetAsideAndReplaced) {
  std::ofstream(RemoteConfigService::StateFile()) << GetParam().text();
  RemoteConfigService::ResetDefaultInstance();
  EXPECT_EQ(service().GetValue("a").Source(), platform::ValueSource::StaticValue);
  // Success is what a service without stored state reports, so nothing of the damaged state was
  // taken over.
  EXPECT_EQ(service().Info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_TRUE(std::filesystem::exists(RemoteConfigService::StateFile() + ".damaged-1"));
  EXPECT_TRUE(log.Contains("kept aside"));

  // Fetching and activating saves a new state, which the second reset then loads.
  WriteServer(R"({"a": "fresh"})");
  Await(service().FetchAsync({}));
  Await(service().ActivateAsync());
  // Drops the messages of the first start, so that the check below sees what the second one logs.
  log.Clear();
  RemoteConfigService::ResetDefaultInstance();
  EXPECT_EQ(service().GetValue("a").StringValue(), "fresh") << "the new state reads back";
  EXPECT_FALSE(log.Contains("damaged"));
  EXPECT_FALSE(std::filesystem::exists(RemoteConfigService::StateFile() + ".damaged-2"));
}

// The texts are well-formed JSON with a wrong type, range, depth or size, so they go beyond the
// unparsable state tested above. One wrong member is enough to reject the whole state.
// 99999999999999999999, for one, is above 2^64, about 1.8 * 10^19.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStateTest,
    testing::Values(
        DamagedState{"stamp_text", [] { return std::string(R"({"fetchedStamp": "7"})"); }},
        DamagedState{"stamp_fraction", [] { return std::string(R"({"activeStamp": 1.5})"); }},
        DamagedState{"stamp_negative", [] { return std::string(R"({"activeStamp": -1})"); }},
        DamagedState{"values_array", [] { return std::string(R"({"fetched": [1]})"); }},
        DamagedState{"value_number", [] { return std::string(R"({"active": {"a": 1}})"); }},
        DamagedState{"values_text", [] { return std::string(R"({"active": "a"})"); }},
        DamagedState{"status_unknown", [] { return std::string(R"({"lastFetchStatus": 7})"); }},
        DamagedState{"reason_bool", [] { return std::string(R"({"lastFetchFailureReason": true})"); }},
        DamagedState{"time_negative", [] { return std::string(R"({"fetchTime": -5})"); }},
        DamagedState{"time_past_64_bits", [] { return std::string(R"({"throttledEndTime": 99999999999999999999})"); }},
        DamagedState{"time_past_the_calendar", [] { return std::string(R"({"fetchTime": 3155378976000000000})"); }},
        DamagedState{"not_an_object", [] { return std::string("[]"); }},
        DamagedState{"too_deep",
                     [] { return "{\"active\": " + std::string(100000, '[') + std::string(100000, ']') + "}"; }},
        DamagedState{"too_large",
                     [] {
                       // The 21 characters around the x's put the file just over the limit.
                       return "{\"active\": {\"a\": \"" + std::string(platform::kMaxStateFileBytes, 'x') + "\"}}";
                     }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RemoteConfigServiceTest, AStateWithoutSomeMembersReadsTheirDefaults) {
  // An unknown member such as later is passed over, and members left out take their defaults;
  // neither counts as damage.
  std::ofstream(RemoteConfigService::StateFile()) << R"({"active": {"a": "kept"}, "activeStamp": 2, "later": [1]})";
  RemoteConfigService::ResetDefaultInstance();
  EXPECT_EQ(service().GetValue("a").StringValue(), "kept");
  EXPECT_FALSE(std::filesystem::exists(RemoteConfigService::StateFile() + ".damaged-1"));
}

}  // namespace
