/*
 * Runs the game manager's start time lookup against loopback servers and checks which source sets
 * the time. The chain asks the daytime servers (NIST), then NTP, then the Date header of an HTTPS
 * reply, and goes on only when a source fails. Each test points InternetTimeSettings at its own
 * servers or at refusing ports before it starts a lookup through RunCoroutine. Lookup then runs
 * frames until FetchingNewGameStartTime falls, which is the sign that the chain has ended. Status
 * and stored time are static, so they are reset for each fixture and for each table case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "StartupFixture.h"
#include "TimeServers.h"
#include "platform/net/HttpClient.h"

namespace time_test {
namespace {

using StandardModule::VxGameManager;
using State = VxGameManager::State;
using StandardModule::LoadingStage;
using testkit::HttpExchange;
using testkit::HttpReply;

// A manager whose stage machine stays still (disabled: only its steps run),
// and the three kinds of time server on loopback.
class TimeChainTest : public testkit::EngineTest {
 protected:
  TimeChainTest() {
    waitForWorkers = true;
    engine::Application::Facts().isDebugBuild = true;  // keeps the log on when the manager wakes
    // Has to come before the manager is added, or it would wake with the status and time of an
    // earlier test.
    VxGameManager::ResetStaticState();
    StandardModule::Hooks() = {};
    // The client gets the server's own certificate as its CA file; without it the HTTPS source
    // would fail its certificate check in every case.
    caFile = dataDir / "ca.pem";
    platform::net::HttpSettings http;
    http.caFile = certificate.WriteCertificate(caFile);
    platform::net::HttpSettings::Override(http);
    auto* app = engine::GameObject::Create("__app");
    manager = app->AddComponent<VxGameManager>();
    manager->setEnabled(false);
  }
  ~TimeChainTest() override {
    // Both overrides are global and would otherwise carry over into later tests.
    InternetTimeSettings::Reset();
    platform::net::HttpSettings::Reset();
  }

  // Runs one lookup to its end; false when it did not end in time.
  bool Lookup() {
    manager->RunCoroutine(manager->SetGameStartedTime());
    // A flag that stays set uses up the 600 frames and makes the result false, so a stuck lookup
    // fails the test and does not hang it.
    for (int i = 0; i < 600 && manager->FetchingNewGameStartTime; ++i) Frames(1);
    return !manager->FetchingNewGameStartTime;
  }
  // Reads the stored start time with the status set to Success for just the one call. The old
  // status is put back, so this helper does not disturb later checks on it.
  engine::DateTime StoredStart() {
    State before = VxGameManager::TimeUpdateStatus();
    VxGameManager::SetTimeUpdateStatus(State::Success);
    engine::DateTime start = VxGameManager::GameStartedTime();
    VxGameManager::SetTimeUpdateStatus(before);
    return start;
  }

  testkit::TestCertificate certificate = testkit::TestCertificate::Generate();
  std::filesystem::path caFile;
  VxGameManager* manager = nullptr;
};

TEST_F(TimeChainTest, TheFirstSourceThatAnswersSetsTheStartTimeAndEachFailureFallsThrough) {
  using Reply = TcpScriptServer::Reply;
  // The false in silentTcp keeps the server from ending its reply, so the client waits for its
  // time-out and does not see an empty answer.
  const Reply daytime{kDaytimeReply}, garbage{"garbage"}, silentTcp{"", false};
  const std::optional<std::string> ntp = NtpReply(), silent;
  auto date = [](const HttpExchange&) {
    HttpReply r = HttpReply::Text("");
    r.headers = {{"Date", "Thu, 27 Jan 2022 13:09:16 GMT"}};
    return r;
  };
  auto badDate = [](const HttpExchange&) {
    HttpReply r = HttpReply::Text("");
    r.headers = {{"Date", "soon"}};
    return r;
  };
  // One row per way through the chain. In the short NTP row, 12 bytes cover only the front of the
  // 48 byte packet; the time stamp further back keeps the request's zeros and reads as kNtpEpoch,
  // which counts as an answer, so HTTP is not asked.
  struct Case {
    const char* what;
    std::optional<Reply> daytimeReply;  // none: nobody listens (refused)
    std::optional<std::string> ntpReply;
    testkit::HttpTestServer::Handler http;
    const char* answeredBy;  // none: every source failed
    engine::DateTime expected;
  } cases[] = {
      {"daytime answers", daytime, ntp, date, "NIST", kDaytimeTime},
      {"daytime refused, NTP answers", std::nullopt, ntp, date, "NTP", kNtpTime},
      {"garbage daytime, NTP answers", garbage, ntp, date, "NTP", kNtpTime},
      {"silent daytime and NTP, HTTP answers", silentTcp, silent, date, "HTTP", kDaytimeTime},
      {"a short NTP reply is an answer too", std::nullopt, std::string(12, '\x24'), date, "NTP", kNtpEpoch},
      {"everything fails", std::nullopt, silent, badDate, nullptr, {}},
  };
  for (const Case& c : cases) {
    log.Clear();
    VxGameManager::ResetStaticState();
    std::vector<std::unique_ptr<TcpScriptServer>> daytimeServers;
    // All three servers give the same reply because the hosts are drawn at random; the order of
    // the draw then makes no difference.
    if (c.daytimeReply) daytimeServers = DaytimeServers({*c.daytimeReply, *c.daytimeReply, *c.daytimeReply});
    auto ntpServers = NtpServers({c.ntpReply, c.ntpReply});
    testkit::HttpTestServer http(c.http, certificate);
    InternetTimeSettings::Override(
        LoopbackSettings(daytimeServers.empty() ? testkit::RefusingPort() : daytimeServers[0]->port(),
                         ntpServers[0]->port(), http.url()));

    ASSERT_TRUE(Lookup()) << c.what << ": the lookup never ends";
    EXPECT_EQ(VxGameManager::TimeUpdateStatus(), State::Pending) << c.what << ": outside the time stage";
    EXPECT_EQ(VxGameManager::GetUtcNow(), engine::DateTime::UtcNow()) << c.what << ": the clock stays the device's";
    if (c.answeredBy) {
      EXPECT_TRUE(log.Contains(std::string(c.answeredBy) + " completed successfully!")) << c.what;
      engine::DateTime start = StoredStart();
      // The time spent on the lookup is taken off the answer. An answer of 13:09:16 after a lookup
      // of two seconds is stored as 13:09:14, so the start may lie before the expected time, but
      // by less than five seconds.
      EXPECT_LE(start, c.expected) << c.what << ": moved back to when the lookup began";
      EXPECT_GT(start, c.expected.AddSeconds(-5)) << c.what;
    } else {
      EXPECT_TRUE(log.Contains("Failed to get time from any known source.")) << c.what;
    }
    // Every source ahead of the one that answered must have logged its failure. For "HTTP" that is
    // NIST and NTP; when answeredBy is null the loop does not break and all three are checked.
    for (const char* source : {"NIST", "NTP", "HTTP"}) {
      if (c.answeredBy && std::string(source) == c.answeredBy) break;
      EXPECT_TRUE(log.Contains(std::string(source) + " task encountered some error. Proceeding to next task."))
          << c.what << ": " << source;
    }
  }
}

TEST_F(TimeChainTest, AtTheTimeStageTheChainsOutcomeMovesTheStatus) {
  InternetTimeSettings s = LoopbackSettings(testkit::RefusingPort(), testkit::RefusingPort(),
                                            "https://127.0.0.1:" + std::to_string(testkit::RefusingPort()) + "/");
  InternetTimeSettings::Override(s);
  // Set by hand because the disabled manager does not move its own stages. Only at this stage does
  // the outcome change the status; the test above ends with Pending.
  manager->setLoadingStage(LoadingStage::TimeServer);
  ASSERT_TRUE(Lookup());
  EXPECT_EQ(VxGameManager::TimeUpdateStatus(), State::Fail);
  EXPECT_EQ(manager->loadingStage(), LoadingStage::ConnectionCheck);
  EXPECT_TRUE(log.Contains("TimeUpdateStatus failed!"));
}

TEST_F(TimeChainTest, ASecondLookupWhileOneRunsEndsAtOnce) {
  // Silent daytime servers hold the first lookup open until its read time-out, so the second one
  // surely starts while the first still runs.
  auto servers = DaytimeServers({{"", false}, {"", false}, {"", false}});
  auto ntp = NtpServers({NtpReply()});
  InternetTimeSettings::Override(LoopbackSettings(servers[0]->port(), ntp[0]->port()));
  manager->RunCoroutine(manager->SetGameStartedTime());
  // No frame has run yet: the flag is set within RunCoroutine itself, which is what lets a second
  // lookup see it.
  EXPECT_TRUE(manager->FetchingNewGameStartTime);
  ASSERT_TRUE(Lookup()) << "the second step ends at once, the first goes on to its end";
  size_t answers = 0;
  for (auto& line : log.lines()) answers += line.message == "NTP completed successfully!";
  EXPECT_EQ(answers, 1u) << "only the first step ran the chain";
}

TEST_F(TimeChainTest, ALookupThatFailsInsideAStepLeavesNoFlagBehind) {
  auto ntp = NtpServers({NtpReply()});
  InternetTimeSettings::Override(LoopbackSettings(testkit::RefusingPort(), ntp[0]->port()));
  // Throws after a source has answered, at the report of the finished check. The flag must fall on
  // this way out too, or Lookup would run out of frames and later lookups would be turned away.
  StandardModule::Hooks().newStateEvent = [](const std::string& state) {
    if (state == "TimeCheckDone") throw std::runtime_error("breadcrumb store full");
  };
  ASSERT_TRUE(Lookup());
  StandardModule::Hooks() = {};
  // Cleared so that the success line below can come only from the second lookup.
  log.Clear();
  ASSERT_TRUE(Lookup()) << "the next lookup may start";
  EXPECT_TRUE(log.Contains("NTP completed successfully!"));
}

}  // namespace
}  // namespace time_test
