/*
 * Exercises the socket layer against scripted TCP and UDP servers on the loopback interface, and
 * checks which hosts each access level lets through. A host is resolved to addresses, a socket
 * connects to one, and failures arrive as NetError, or as NetTimeout when time ran out. The access
 * level is one shared setting, so the fixture puts it back after each test. Recognizing address
 * literals is checked apart and needs no connection.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>

#include "platform/net/IpAddress.h"
#include "platform/net/NetError.h"
#include "platform/net/NetworkAccess.h"
#include "platform/net/Socket.h"
#include "testkit/LoopbackServer.h"

namespace {

using namespace platform::net;

// Each test leaves the access as the run set it (loopback only, for tests).
class NetSocketTest : public ::testing::Test {
 protected:
  ~NetSocketTest() override { SetNetworkAccess(DefaultNetworkAccess()); }
};

TEST_F(NetSocketTest, ReadsAScriptedReplyOverDualModeSocketsFromIpv4AndIpv6Servers) {
  for (const char* host : {"127.0.0.1", "::1"}) {
    testkit::TcpScriptServer server({"hello daytime\n"}, host);
    auto socket = ConnectTcp(host, server.port(), 1000);
    ASSERT_TRUE(socket) << host;
    // The server closes after its script, and that close is what ends the read.
    EXPECT_EQ(socket->ReadToEnd(2000, 1024), "hello daytime\n") << host;
  }
  testkit::TcpScriptServer named({"by name"});
  auto socket = ConnectTcp("localhost", named.port(), 1000);
  ASSERT_TRUE(socket);
  EXPECT_EQ(socket->ReadToEnd(2000, 1024), "by name");
}

TEST_F(NetSocketTest, TcpFailuresEachRaiseTheirOwnError) {
  // With close=false the connection stays open and the read never sees an end, so it must run into
  // its time limit. The flood fails on size instead, 5000 bytes against 1000 allowed.
  testkit::TcpScriptServer silent({"", /*close=*/false});
  testkit::TcpScriptServer stalling({"22-01-", /*close=*/false});
  testkit::TcpScriptServer flood({std::string(5000, 'x')});
  struct Case {
    const char* what;
    uint16_t port;
    size_t maxBytes;
    bool timeout;  // NetTimeout rather than another NetError
  } cases[] = {
      {"refused", testkit::RefusingPort(), 1024, false},
      {"silent", silent.port(), 1024, true},
      {"stalls after a part", stalling.port(), 1024, true},
      {"longer than allowed", flood.port(), 1000, false},
  };
  for (const Case& c : cases) {
    try {
      // Connecting belongs inside the try, since a refused port already throws here.
      auto socket = ConnectTcp("127.0.0.1", c.port, 1000);
      ASSERT_TRUE(socket) << c.what;
      socket->ReadToEnd(150, c.maxBytes);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const NetTimeout&) {
      // This handler has to stand first: a NetTimeout is a NetError too, and the one below would
      // take it.
      EXPECT_TRUE(c.timeout) << c.what;
    } catch (const NetError& e) {
      EXPECT_FALSE(c.timeout) << c.what << ": " << e.what();
    }
  }
}

TEST_F(NetSocketTest, UdpExchangesADatagramAndTimesOutOnASilentResponder) {
  testkit::UdpResponder echo([](const std::string& request) { return "re:" + request; });
  testkit::UdpResponder silent([](const std::string&) { return std::nullopt; });
  auto exchange = [](uint16_t port) {
    Socket socket = Socket::DualMode(Socket::Kind::Udp);
    socket.SetTimeouts(500, 150);
    // Connecting a UDP socket sends nothing, so it succeeds for the silent responder too; the
    // timeout comes up in Receive.
    EXPECT_TRUE(socket.Connect(Resolve("127.0.0.1", port, SOCK_DGRAM).front(), 800));
    socket.Send("ping", 4);
    char buffer[16] = {};
    size_t got = socket.Receive(buffer, sizeof buffer);
    // Cut to the count received: "re:ping" fills 7 of the 16 bytes.
    return std::string(buffer, got);
  };
  EXPECT_EQ(exchange(echo.port()), "re:ping");
  EXPECT_EQ(echo.received(), std::vector<std::string>{"ping"});
  EXPECT_THROW(exchange(silent.port()), NetTimeout);
}

TEST_F(NetSocketTest, TheAccessInForceDecidesWhatMayBeLookedUpOrReached) {
  struct Case {
    NetworkAccess access;
    const char* host;
    bool reachable;
  } cases[] = {
      {NetworkAccess::LoopbackOnly, "127.0.0.1", true}, {NetworkAccess::LoopbackOnly, "localhost", true},
      {NetworkAccess::LoopbackOnly, "::1", true},       {NetworkAccess::LoopbackOnly, "127.0.0.2", true},
      {NetworkAccess::LoopbackOnly, "8.8.8.8", false},  {NetworkAccess::LoopbackOnly, "time.example.org", false},
      {NetworkAccess::Off, "127.0.0.1", false},         {NetworkAccess::Off, "localhost", false},
      {NetworkAccess::Open, "127.0.0.1", true},
  };
  for (const Case& c : cases) {
    SetNetworkAccess(c.access);
    bool reached = true;
    try {
      CheckReachable(c.host);
      // Only the lookup is tested, so nothing has to listen on port 13.
      EXPECT_FALSE(Resolve(c.host, 13, SOCK_STREAM).empty()) << c.host;
    } catch (const NetError& e) {
      reached = false;
      EXPECT_NE(std::string(e.what()).find("Network is unreachable"), std::string::npos) << e.what();
    }
    EXPECT_EQ(reached, c.reachable) << c.host << " under access " << static_cast<int>(c.access);
  }
}

TEST(IpAddressTest, LiteralsAreAddressesAndNothingElse) {
  using namespace std::string_view_literals;
  // Being loopback requires being a literal: localhost is false in both columns because it is a
  // name. The rest of 127.x and the IPv4 address mapped into IPv6 count as loopback. Spaces, line
  // ends, brackets and path parts around an address make it no literal.
  struct Case {
    std::string_view text;
    bool literal, loopback;
  } cases[] = {
      {"203.0.113.7", true, false}, {"127.0.0.1", true, true},         {"127.1.2.3", true, true},
      {"::1", true, true},          {"2001:db8::1", true, false},      {"::ffff:127.0.0.1", true, true},
      {" 1.2.3.4", false, false},   {"1.2.3.4\n", false, false},       {"1.2.3", false, false},
      {"256.1.1.1", false, false},  {"[::1]", false, false},           {"localhost", false, false},
      {"", false, false},           {"1.2.3.4/country", false, false}, {"<html>", false, false},
      // the address reader stops at a zero byte: what follows it must not pass unseen
      {"127.0.0.1\0.example.com"sv, false, false}, {"::ff\0\0\0\0af:10.0."sv, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsIpLiteral(c.text), c.literal) << c.text;
    EXPECT_EQ(IsLoopbackLiteral(c.text), c.loopback) << c.text;
  }
}

}  // namespace
