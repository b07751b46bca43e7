#include "platform/RemoteConfigService.h"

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
    platform::ServicePump::Clear();
    server = (dataDir / "server.json").string();
    RemoteConfigService::SetServerFile(server);
    RemoteConfigService::ResetDefaultInstance();
  }
  ~RemoteConfigServiceTest() override { RemoteConfigService::SetServerFile(""); }
  RemoteConfigService& service() { return RemoteConfigService::DefaultInstance(); }
  void WriteServer(const std::string& text) { std::ofstream(server) << text; }
  template <class T>
  void Await(const std::shared_ptr<T>& task) {
    for (int i = 0; i < 600 && !task->IsCompleted(); ++i) Frames(1);
    ASSERT_TRUE(task->IsCompleted());
  }
  std::string server;
};

TEST_F(RemoteConfigServiceTest, ValuesComeFromActiveThenDefaultsThenNothing) {
  WriteServer(R"({"a": "remote", "n": 7, "flag": true})");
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
  Seconds(0.4f);
  EXPECT_FALSE(task->IsCompleted());
  Seconds(0.2f);
  EXPECT_TRUE(task->IsCompletedSuccessfully());
}

struct OutcomeCase {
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
  EXPECT_THROW(service().FetchAsync({}), std::runtime_error);
  service().script.activate = ScriptedOutcome::ThrowAtStart;
  EXPECT_THROW(service().ActivateAsync(), std::runtime_error);
}

TEST_F(RemoteConfigServiceTest, UnreachableServerIsAFailureAndKeepsEarlierValues) {
  WriteServer(R"({"a": "first"})");
  Await(service().FetchAsync({}));
  Await(service().ActivateAsync());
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
  std::ofstream(RemoteConfigService::StateFile()) << "{broken";
  RemoteConfigService::ResetDefaultInstance();
  EXPECT_EQ(service().GetValue("a").Source(), platform::ValueSource::StaticValue);
  EXPECT_TRUE(std::filesystem::exists(RemoteConfigService::StateFile() + ".damaged-1"));
  EXPECT_TRUE(log.Contains("kept aside"));
}

}  // namespace
