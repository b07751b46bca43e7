/*
 * Steps the ping routine frame by frame against echoes that the tests answer by hand, so sends,
 * harvests and timeouts need no network; the last test goes over loopback instead. The fixture
 * replaces the static factory with one that files each fake under its address, so the length of
 * that list is the number of pings sent there. A typical test starts the routine, runs a frame to
 * send, answers, and runs another frame to harvest.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "core/PingProvider.h"
#include "core/VxGameManager.h"
#include "engine/GameObject.h"
#include "testkit/EngineFixture.h"

namespace {

using StandardModules::DeviceInfo::PingProvider;

// An echo the test answers.
struct FakeEcho : platform::net::EchoProbe {
  bool done = false;
  int ms = -1;
  bool isDone() override { return done; }
  // The time stays -1 until the echo is done, whatever value was set beforehand.
  int time() const override { return done ? ms : -1; }
};

class PingProviderTest : public testkit::EngineTest {
 protected:
  PingProviderTest() {
    engine::Application::Facts().isDebugBuild = true;
    // Saved before the swap, because the destructor and the loopback test both put the original
    // factory back.
    saved = PingProvider::MakePing();
    PingProvider::MakePing() = [this](const std::string& address) {
      auto echo = std::make_shared<FakeEcho>();
      made[address].push_back(echo);
      return echo;
    };
  }
  // Both settings are static. The replaced factory captures this fixture, so leaving it in place
  // would hand later callers a dangling pointer.
  ~PingProviderTest() override {
    PingProvider::MakePing() = saved;
    platform::net::IcmpEcho::SetSocketKinds(platform::net::IcmpEcho::SocketKinds::RawThenDatagram);
  }

  PingProvider* Provider(std::vector<std::string> ips) {
    auto* p = engine::GameObject::Create("pings")->AddComponent<PingProvider>();
    p->ips = std::move(ips);
    return p;
  }
  // Needs at least one ping already sent to the address; with none, back() would be called on an
  // empty list.
  FakeEcho& Last(const std::string& address) { return *made[address].back(); }
  void Answer(const std::string& address, int ms) {
    Last(address).ms = ms;
    Last(address).done = true;
  }

  PingProvider::PingFactory saved;
  std::map<std::string, std::vector<std::shared_ptr<FakeEcho>>> made;
};

TEST_F(PingProviderTest, AnswersAreHarvestedAndAZeroMillisecondAnswerCountsAsLost) {
  PingProvider* p = Provider({"a", "b", "c"});
  p->StartRoutine();
  p->StartRoutine();  // one routine
  Frames(1);
  ASSERT_EQ(made["a"].size(), 1u);
  EXPECT_EQ(p->lastResult, (std::vector<int64_t>{0, 0, 0}));
  EXPECT_EQ(p->GetPing(), -1) << "no answer yet";
  Answer("a", 40);
  // A 0 ms answer is stored as -1, just like a lost echo, and so stays out of the mean.
  Answer("b", 0);
  Answer("c", 61);
  Frames(1);
  EXPECT_EQ(p->lastResult, (std::vector<int64_t>{40, -1, 61}));
  EXPECT_EQ(p->GetPing(), 50);
  EXPECT_TRUE(log.Contains("Got ping response from b - -1ms"));
  Frames(1);
  EXPECT_EQ(made["a"].size(), 2u) << "each address is pinged again after its answer";
}

// The fields are written directly and the routine never starts. Results above zero alone enter the
// mean, with integer division: 40 and 61 make 101 / 2 = 50, and 1 and 2 make 3 / 2 = 1. With none
// to average the answer is -1.
TEST_F(PingProviderTest, TheMeanOfThePositiveResults) {
  struct Case {
    std::vector<std::string> ips;
    std::vector<int64_t> results;
    int64_t mean;
  } cases[] = {
      {{"a", "b", "c"}, {40, -1, 61}, 50},
      {{"a", "b", "c"}, {-1, -1, -1}, -1},
      {{"a", "b", "c"}, {0, 0, 0}, -1},
      {{"a", "b"}, {1, 2}, 1},
      {{"a"}, {7}, 7},
      {{}, {}, -1},
      {{"a"}, {}, -1},  // the routine has not made its lists yet
  };
  PingProvider* p = Provider({});
  for (const Case& c : cases) {
    p->ips = c.ips;
    p->lastResult = c.results;
    EXPECT_EQ(p->GetPing(), c.mean);
  }
}

TEST_F(PingProviderTest, AnEchoInFlightLongerThanTheLimitIsDroppedAtTheNextResumption) {
  auto* manager = engine::GameObject::Create("__app")->AddComponent<StandardModule::VxGameManager>();
  // The manager is here for its acceptablePing limit; disabling it keeps its own per-frame work
  // out of the timing.
  manager->setEnabled(false);
  EXPECT_EQ(manager->acceptablePing, 1000);
  PingProvider* p = Provider({"fast", "slow"});
  p->StartRoutine();
  Frames(1);  // both sent
  Answer("fast", 20);
  // The limit itself is still accepted: 1000 ms is not more than 1000, so the echo survives until
  // the next frame brings it to 1001.
  Frames(1, 1.0f);  // resumes 1000 ms after "slow" was sent: it stays
  EXPECT_EQ(p->lastResult[1], 0);
  EXPECT_EQ(made["slow"].size(), 1u);
  Frames(1, 0.001f);  // 1001 ms: "fast" is pinged again, "slow" dropped
  EXPECT_EQ(made["fast"].size(), 2u) << "pinged again though the other stays silent";
  EXPECT_EQ(p->lastResult[1], -1);
  EXPECT_EQ(p->GetPing(), 20);
  Frames(1);
  EXPECT_EQ(made["slow"].size(), 2u) << "sent again";
}

TEST_F(PingProviderTest, APassThatLeavesNothingInFlightGoesOnToPingAgain) {
  PingProvider* p = Provider({"fast", "slow"});
  p->StartRoutine();
  Frames(1);
  Answer("fast", 20);
  // Both slots come free in one pass, so there is no echo left to wait for; the routine must still
  // loop round and send to both addresses again.
  Frames(1, 2.0f);  // "fast" harvested and "slow" dropped in the same pass
  EXPECT_EQ(p->lastResult, (std::vector<int64_t>{20, -1}));
  Frames(1);
  EXPECT_EQ(made["fast"].size(), 2u);
  EXPECT_EQ(made["slow"].size(), 2u);
}

TEST_F(PingProviderTest, AnEmptyListEndsTheRoutineAndStopLetsItEnd) {
  PingProvider* empty = Provider({});
  empty->StartRoutine();
  // No frame has run: with nothing to ping, the routine is already over when StartRoutine returns.
  EXPECT_EQ(empty->pingCo.id(), 0u);
  EXPECT_FALSE(empty->Running());

  PingProvider* p = Provider({"a"});
  p->StartRoutine();
  Frames(1);
  p->StopRoutine();
  EXPECT_FALSE(p->Running());
  Answer("a", 5);
  Frames(2);
  EXPECT_EQ(made["a"].size(), 1u) << "a stopped routine sends no more";
  // The slot is let go even though the answer came after the stop, so no echo object is kept
  // alive.
  EXPECT_EQ(p->activePings, (std::vector<std::shared_ptr<platform::net::EchoProbe>>{nullptr}));
}

TEST_F(PingProviderTest, RealEchoesToLoopbackOrOneLineWhereTheSystemForbidsThem) {
  PingProvider::MakePing() = saved;
  for (auto kinds :
       {platform::net::IcmpEcho::SocketKinds::RawThenDatagram, platform::net::IcmpEcho::SocketKinds::DatagramOnly}) {
    platform::net::IcmpEcho::SetSocketKinds(kinds);
    log.Clear();
    PingProvider* p = Provider({"127.0.0.1"});
    p->StartRoutine();
    Frames(1);
    // The cast relies on the real factory restored above; with the fakes in place it would be
    // undefined behaviour.
    bool sent = p->activePings[0] && static_cast<platform::net::IcmpEcho&>(*p->activePings[0]).sent();
    // Real replies arrive in wall-clock time, not in frames, so the wait is bounded by the steady
    // clock.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (sent && p->lastResult[0] == 0 && std::chrono::steady_clock::now() < until) {
      Frames(1);
      std::this_thread::yield();
    }
    if (sent) {
      EXPECT_TRUE(p->lastResult[0] == -1 || p->lastResult[0] > 0) << "0 ms counts as lost";
      EXPECT_TRUE(log.Contains("Got ping response from 127.0.0.1 - "));
    } else {
      Frames(120);
      EXPECT_EQ(p->GetPing(), -1);
      EXPECT_LE(log.Count(engine::LogType::Warning), 1u) << "one line, not one per frame";
    }
    p->StopRoutine();
    // The provider goes before the next socket kind is tried, so the two passes don't ping side by
    // side.
    engine::Object::Destroy(p->gameObject());
    Frames(1);
  }
}

}  // namespace
