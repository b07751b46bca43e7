/*
 * Tests the time queries of VxTime: the parsers on fixed replies first, then the daytime, NTP and
 * HTTPS queries against loopback servers. Query runs each call and turns its result or exception
 * into an Outcome, so the tables can state how a case should end. The kind of failure matters,
 * since some let a query go on to its next server and others end it. Servers are started anew for
 * each case, and LoopbackSettings carries their port into the query.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

#include "TimeServers.h"
#include "core/ArgumentException.h"
#include "core/VxTime.h"
#include "engine/Random.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetError.h"
#include "testkit/EngineFixture.h"

namespace time_test {
namespace {

using StandardModule::Utils::VxTime;
using testkit::HttpExchange;
using testkit::HttpReply;

// How a query ended: with a time, or with which kind of failure.
enum class Outcome { Time, Timeout, NetFailure, Failure, Argument };

// Writes time only on success and message only on failure, so the caller's empty defaults show
// which one happened. Handlers are tried from top to bottom: the time-out has to stand before the
// general NetError, and std::exception last, or a wider type would take the narrower one's case.
template <class F>
Outcome Query(F query, engine::DateTime& time, std::string& message) {
  try {
    time = query();
    return Outcome::Time;
  } catch (const platform::net::NetTimeout& e) {
    message = e.what();
    return Outcome::Timeout;
  } catch (const platform::net::NetError& e) {
    message = e.what();
    return Outcome::NetFailure;
  } catch (const ArgumentException& e) {
    message = e.what();
    return Outcome::Argument;
  } catch (const std::exception& e) {
    message = e.what();
    return Outcome::Failure;
  }
}

class VxTimeTest : public ::testing::Test {
 protected:
  VxTimeTest() {
    // Several tests look for log lines, which need the log switched on.
    engine::Log::SetEnabled(true);
    // A fixed seed makes the random draws the same in every run; the check that two draws differ
    // in order relies on it.
    engine::Random::InitState(7);
  }
  testkit::LogRecorder log;
};

TEST_F(VxTimeTest, DaytimeRepliesParseOrAreRefusedByKind) {
  // The sixth field is the health digit, and 1 there refuses the reply. Text that is not a number,
  // or a date with too few parts, ends the query, while numbers that form no real date only refuse
  // the reply. So 99999999999, too large for an int, is a Failure, but 2147483647 still parses and
  // is refused later as a year.
  struct Case {
    const char* reply;
    Outcome outcome;  // Time, Argument (refused: next server) or Failure (ends the query)
    const char* message;
  } cases[] = {
      {kDaytimeReply, Outcome::Time, ""},
      {"\n59606 22-01-27 13:09:16 00 0 1  15.2 UTC(NIST) *\n", Outcome::Argument, "serverResponse is not healthy"},
      {"22-01-27 13:09:16", Outcome::Argument, "serverResponse does not have enough spaces"},
      {"", Outcome::Argument, "serverResponse is null or empty"},
      {"\n59606 22-02-30 13:09:16 00 0 0  15.2 UTC(NIST) *\n", Outcome::Argument, "un-representable"},
      {"\n59606 22-01-27 25:09:16 00 0 0  15.2 UTC(NIST) *\n", Outcome::Argument, "un-representable"},
      {"\n59606 2x-01-27 13:09:16 00 0 0  15.2 UTC(NIST) *\n", Outcome::Failure, "correct format"},
      {"\n59606 22-01 13:09:16 00 0 0  15.2 UTC(NIST) *\n", Outcome::Failure, "bounds"},
      {"\n59606 99999999999-01-27 13:09:16 00 0 0 x\n", Outcome::Failure, "too large"},
      {"\n59606 2147483647-01-27 13:09:16 00 0 0 x\n", Outcome::Argument, "un-representable"},
  };
  for (const Case& c : cases) {
    engine::DateTime time;
    std::string message;
    EXPECT_EQ(Query([&] { return VxTime::GetDateTimeFromNistResponse(c.reply); }, time, message), c.outcome) << c.reply;
    // Searching for an empty text finds it at position 0, so rows without an expected message pass
    // here whatever the message is.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.reply << " -> " << message;
    if (c.outcome == Outcome::Time) {
      EXPECT_EQ(time, kDaytimeTime);
      EXPECT_EQ(time.kind, engine::DateTimeKind::Utc);
    }
  }
}

TEST_F(VxTimeTest, NtpTimeStampsAreReadAsGiven) {
  std::string reply = NtpReply();
  std::array<uint8_t, 48> packet{};
  std::copy(reply.begin(), reply.end(), packet.begin());
  EXPECT_EQ(VxTime::GetDateTimeFromNtpResponse(packet), kNtpTime) << "the fraction's milliseconds are cut off";
  // Only the first byte is set and the rest are zero, like the packet a query sends. The 20 bytes
  // copied over it do not reach the time stamp, which therefore stays zero and gives the epoch.
  std::array<uint8_t, 48> request{0x1B};
  std::copy(reply.begin(), reply.begin() + 20, request.begin());  // a short reply over the request
  EXPECT_EQ(VxTime::GetDateTimeFromNtpResponse(request), kNtpEpoch);
  std::array<uint8_t, 48> zeros{};
  EXPECT_EQ(VxTime::GetDateTimeFromNtpResponse(zeros), kNtpEpoch);

  // Only the low 32 bits count, and their four bytes are reversed. 0xAABBCCDD11223344 is cut to
  // 0x11223344 and gives 0x44332211; 0xFF moves to the top byte.
  struct Swap {
    uint64_t in;
    uint32_t out;
  } swaps[] = {{0x11223344, 0x44332211}, {0xAABBCCDD11223344ull, 0x44332211}, {0, 0}, {0xFF, 0xFF000000}};
  for (auto s : swaps) EXPECT_EQ(VxTime::SwapEndianness(s.in), s.out) << std::hex << s.in;
}

TEST_F(VxTimeTest, UniqueRandomNumbersAreDistinctAndInRange) {
  // The first argument is the size of the range, the second how many to draw. Five out of five
  // must give each of 0 to 4 once, in some order.
  std::vector<int> a = VxTime::GetUniqueRandomNumber(5, 5), b = VxTime::GetUniqueRandomNumber(5, 5);
  EXPECT_EQ(std::set<int>(a.begin(), a.end()), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(std::set<int>(b.begin(), b.end()), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_NE(a, b) << "two draws usually differ in order (seeded here)";
  EXPECT_TRUE(VxTime::GetUniqueRandomNumber(0, 0).empty());
  // Six different numbers cannot be drawn from five, so this has to be refused and not searched
  // for without end.
  EXPECT_THROW(VxTime::GetUniqueRandomNumber(5, 6), ArgumentException);
  EXPECT_THROW(VxTime::GetTimeFromNistServer({}), ArgumentException);
  EXPECT_THROW(VxTime::GetTimeFromNistServer({"a", "b"}), ArgumentException) << "three are drawn";
  EXPECT_THROW(VxTime::GetTimeFromNtpServer({}), ArgumentException);
}

TEST_F(VxTimeTest, DaytimeServersGiveTheFirstGoodReplyAndFailByKind) {
  using Reply = TcpScriptServer::Reply;
  const Reply good{kDaytimeReply}, unhealthy{"\n59606 22-01-27 13:09:16 00 0 1  15.2 UTC(NIST) *\n"};
  const Reply garbage{"HTTP/1.0 400 Bad Request\r\n\r\n"}, badNumber{"\n59606 2x-01-27 13:09:16 00 0 0 \n"};
  // The false means the server does not end its reply: silent sends nothing at all, and stalls
  // stops in the middle of the date. The client can leave both only through its read time-out.
  const Reply silent{"", false}, stalls{"\n59606 22-01-", false};
  // A refused reply sends the query to the next server; a time-out or a number that does not parse
  // ends it at the first. contacted is -1 where the draw decides: with the only good server in the
  // middle, one, two or three may be asked.
  struct Case {
    const char* what;
    std::vector<Reply> replies;
    Outcome outcome;
    const char* message;
    int contacted;  // servers that took a connection
  } cases[] = {
      {"all good", {good, good, good}, Outcome::Time, "", 1},
      {"refused replies are passed over", {unhealthy, good, unhealthy}, Outcome::Time, "", -1},
      {"every reply refused",
       {garbage, unhealthy, garbage},
       Outcome::Failure,
       "Could not get time from any of the following Nist servers: 127.0.0.1,127.0.0.2,127.0.0.3",
       3},
      {"a number that does not parse ends the query",
       {badNumber, badNumber, badNumber},
       Outcome::Failure,
       "correct format",
       1},
      {"silent servers end it at the read time-out", {silent, silent, silent}, Outcome::Timeout, "", 1},
      {"a reply that never ends", {stalls, stalls, stalls}, Outcome::Timeout, "", 1},
  };
  for (const Case& c : cases) {
    auto servers = DaytimeServers(c.replies);
    engine::DateTime time;
    std::string message;
    Outcome outcome =
        Query([&] { return VxTime::GetTimeFromNistServer(Hosts(3), LoopbackSettings(servers[0]->port(), 0)); }, time,
              message);
    EXPECT_EQ(outcome, c.outcome) << c.what << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    if (outcome == Outcome::Time) {
      EXPECT_EQ(time, kDaytimeTime) << c.what;
    }
    int contacted = 0;
    // Counted over all servers, since the random order does not tell which one was asked first.
    for (auto& s : servers) contacted += s->served();
    if (c.contacted >= 0) {
      EXPECT_EQ(contacted, c.contacted) << c.what;
    }
  }
  EXPECT_TRUE(log.Contains("Pulling time from 127.0.0.")) << "a refused reply is logged";

  // Nobody listens: the refused connection ends the query.
  engine::DateTime time;
  std::string message;
  // The same address is given three times because the query needs three hosts to draw from. Unlike
  // a refused reply, a refused connection does not lead on to the next host.
  InternetTimeSettings refusing = LoopbackSettings(testkit::RefusingPort(), 0);
  EXPECT_EQ(Query(
                [&] {
                  return VxTime::GetTimeFromNistServer({"127.0.0.1", "127.0.0.1", "127.0.0.1"}, refusing);
                },
                time, message),
            Outcome::NetFailure)
      << message;
}

TEST_F(VxTimeTest, NtpServersAreTriedInOrderAndFailByKind) {
  const std::optional<std::string> good = NtpReply(), none;
  // Only a name that does not resolve is passed over; silence ends the query even with a good
  // server next in line. A reply shorter than the 48 byte packet overwrites just its front, so 20
  // bytes leave the time stamp zero. A reply of 48 + 52 = 100 bytes is cut to its first 48 and
  // still gives the right time.
  struct Case {
    const char* what;
    std::vector<std::string> hosts;
    std::vector<std::optional<std::string>> replies;
    Outcome outcome;
    engine::DateTime time;
    const char* message;
  } cases[] = {
      {"the first answers", Hosts(2), {good, good}, Outcome::Time, kNtpTime, ""},
      {"a short reply leaves the request's zeros", Hosts(1), {std::string(20, '\x24')}, Outcome::Time, kNtpEpoch, ""},
      {"a zero reply", Hosts(1), {std::string(48, '\0')}, Outcome::Time, kNtpEpoch, ""},
      {"a long reply is cut to the packet",
       Hosts(1),
       {NtpReply() + std::string(52, '\x7f')},
       Outcome::Time,
       kNtpTime,
       ""},
      {"an unresolved name is passed over", {"time.example.org", "127.0.0.1"}, {good}, Outcome::Time, kNtpTime, ""},
      {"no name resolves",
       {"time.example.org", "ntp.example.org"},
       {good},
       Outcome::Failure,
       {},
       "Could not get time from any of the following NTP servers: time.example.org,ntp.example.org"},
      {"a silent server ends the query", Hosts(2), {none, good}, Outcome::Timeout, {}, "timed out"},
  };
  for (const Case& c : cases) {
    auto servers = NtpServers(c.replies);
    engine::DateTime time;
    std::string message;
    InternetTimeSettings settings = LoopbackSettings(0, servers[0]->port());
    Outcome outcome = Query([&] { return VxTime::GetTimeFromNtpServer(c.hosts, settings); }, time, message);
    EXPECT_EQ(outcome, c.outcome) << c.what << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    if (outcome == Outcome::Time) {
      EXPECT_EQ(time, c.time) << c.what;
    }
    // Servers that were not asked have an empty list and add no checks.
    for (auto& s : servers)
      for (const std::string& request : s->received()) {
        EXPECT_EQ(request.size(), 48u) << c.what;
        EXPECT_EQ(request[0], '\x1B') << c.what;
      }
    // The silent row is the only one with this outcome and it starts two servers, so index 1
    // exists.
    if (c.outcome == Outcome::Timeout) {
      EXPECT_EQ(servers[1]->served(), 0) << "the next server is not tried";
    }
  }
  // Checked after the loop, as the recorder keeps the lines of all cases.
  EXPECT_TRUE(log.Contains("Failed to get host entry for time.example.org: "));

  engine::DateTime time;
  std::string message;
  // A closed port refuses at once, so this ends as a NetFailure and not as the time-out a silent
  // server gives.
  EXPECT_EQ(Query([&] { return VxTime::GetTimeFromNtpServer(Hosts(1), LoopbackSettings(0, testkit::RefusingPort())); },
                  time, message),
            Outcome::NetFailure)
      << "a refused datagram ends the query: " << message;
}

// Adds what HTTPS needs: a certificate made for the test, written to a file and set as the
// client's CA file. The members are built before the constructor body runs, so the certificate is
// ready when it is written.
class VxTimeHttpTest : public VxTimeTest {
 protected:
  VxTimeHttpTest() {
    // The process id keeps test processes that run side by side from writing the same file.
    caFile = std::filesystem::temp_directory_path() / ("doredazi-time-ca-" + std::to_string(::getpid()) + ".pem");
    platform::net::HttpSettings s;
    s.caFile = certificate.WriteCertificate(caFile);
    platform::net::HttpSettings::Override(s);
  }
  ~VxTimeHttpTest() override {
    // The settings name the file, so they are dropped before it is removed.
    platform::net::HttpSettings::Reset();
    std::filesystem::remove(caFile);
  }
  testkit::TestCertificate certificate = testkit::TestCertificate::Generate();
  std::filesystem::path caFile;
};

TEST_F(VxTimeHttpTest, TheDateHeaderOfAnHttpsResponseOrAFailure) {
  // Builds a handler for one status and one optional Date value. Both are captured by value
  // because the handler is called long after this function has returned.
  auto withDate = [](int status, std::optional<std::string> date) {
    return [status, date](const HttpExchange&) {
      HttpReply r = HttpReply::Text("<html></html>", status, status == 200 ? "OK" : "Server Error");
      if (date) r.headers = {{"Date", *date}};
      return r;
    };
  };
  // A time needs both a good status and a Date that parses: the 500 reply carries a valid date and
  // still fails.
  struct Case {
    const char* what;
    testkit::HttpTestServer::Handler handler;
    bool succeeds;
  } cases[] = {
      {"a Date header", withDate(200, "Thu, 27 Jan 2022 13:09:16 GMT"), true},
      {"no Date header", withDate(200, std::nullopt), false},
      {"a bad Date header", withDate(200, "tomorrow at noon"), false},
      {"an error status", withDate(500, "Thu, 27 Jan 2022 13:09:16 GMT"), false},
      {"no answer in time", [](const HttpExchange&) { return HttpReply::Silence(); }, false},
  };
  for (const Case& c : cases) {
    testkit::HttpTestServer server(c.handler, certificate);
    engine::DateTime time;
    std::string message;
    Outcome outcome =
        Query([&] { return VxTime::GetTimeFromHttp(server.url(), LoopbackSettings(0, 0)); }, time, message);
    // Compares only success with failure; which kind of failure it was is left open and shown in
    // the message.
    EXPECT_EQ(outcome == Outcome::Time, c.succeeds) << c.what << ": " << message;
    if (c.succeeds) {
      EXPECT_EQ(time, kDaytimeTime) << c.what;
    }
    // An ASSERT, because the next lines read element 0. The count also shows that a failed query
    // is not sent again, not even after a time-out.
    ASSERT_EQ(server.requests().size(), 1u) << c.what;
    EXPECT_EQ(server.requests()[0].Header("Content-Type"), "text/html; charset=UTF-8");
    EXPECT_EQ(server.requests()[0].Header("User-Agent"), "TimeCrawler/1");
  }
  engine::DateTime time;
  std::string message;
  std::string refused = "https://127.0.0.1:" + std::to_string(testkit::RefusingPort()) + "/";
  // Any kind of failure will do here; the refused connection just must not yield a time.
  EXPECT_NE(Query([&] { return VxTime::GetTimeFromHttp(refused, LoopbackSettings(0, 0)); }, time, message),
            Outcome::Time);
}

}  // namespace
}  // namespace time_test
