/*
 * Checks that a ping to the local machine comes back with a time, and that one which cannot be
 * sent says so without flooding the log. Constructing an IcmpEcho sends it; sent tells at once
 * whether it went out, isDone is polled, and time is read last. Socket kinds and network access
 * are shared settings, so the fixture restores both after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "platform/net/IcmpEcho.h"
#include "platform/net/NetworkAccess.h"
#include "testkit/EngineFixture.h"

namespace {

using platform::net::IcmpEcho;

// Polls as the frame loop would, for at most a few seconds of real time.
bool Answered(IcmpEcho& echo) {
  // Without a sent packet no answer can come, so this saves the five-second wait.
  if (!echo.sent()) return false;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < until) {
    if (echo.isDone()) return true;
    std::this_thread::yield();
  }
  return false;
}

class IcmpEchoTest : public ::testing::Test {
 protected:
  ~IcmpEchoTest() override {
    IcmpEcho::SetSocketKinds(IcmpEcho::SocketKinds::RawThenDatagram);
    platform::net::SetNetworkAccess(platform::net::DefaultNetworkAccess());
  }
  testkit::LogRecorder log;
};

TEST_F(IcmpEchoTest, LoopbackAnswersWithARoundTripTime) {
  for (const char* address : {"127.0.0.1", "::1"}) {
    IcmpEcho echo(address);
    if (!Answered(echo)) GTEST_SKIP() << "this process may open no ICMP socket";
    EXPECT_GE(echo.time(), 0) << address;
    EXPECT_LT(echo.time(), 1000) << address;
  }
}

TEST_F(IcmpEchoTest, WhatCannotBePingedStaysUnansweredWithOneLineForTheWholeRun) {
  struct Case {
    const char* what;
    const char* address;
    platform::net::NetworkAccess access;
  } cases[] = {
      {"no address", "localhost", platform::net::NetworkAccess::LoopbackOnly},
      {"out of reach of the run", "8.8.8.8", platform::net::NetworkAccess::LoopbackOnly},
      {"network off", "127.0.0.1", platform::net::NetworkAccess::Off},
  };
  for (const Case& c : cases) {
    platform::net::SetNetworkAccess(c.access);
    // Counted per case, because the recorder keeps the lines of the earlier cases too.
    size_t before = log.lines().size();
    for (int i = 0; i < 5; ++i) {
      IcmpEcho echo(c.address);
      EXPECT_FALSE(echo.sent()) << c.what;
      EXPECT_FALSE(echo.isDone()) << c.what;
      EXPECT_EQ(echo.time(), -1) << c.what;
    }
    EXPECT_LE(log.lines().size() - before, 1u) << c.what << ": at most one line, however often it is asked";
  }
}

TEST_F(IcmpEchoTest, TheUnprivilegedSocketAnswersOrStaysSilentWhereTheSystemForbidsIt) {
  IcmpEcho::SetSocketKinds(IcmpEcho::SocketKinds::DatagramOnly);
  IcmpEcho first("127.0.0.1");
  if (Answered(first)) {
    EXPECT_GE(first.time(), 0);
    return;
  }
  // Silence passes as well as an answer, but ten more attempts may not add up to more than one
  // warning with the first.
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(IcmpEcho("127.0.0.1").sent());
  EXPECT_LE(log.Count(engine::LogType::Warning), 1u);
}

}  // namespace
