/*
 * Scripted daytime and NTP servers on loopback addresses, with the settings that aim a time lookup
 * at them. A test passes one reply per server, reads the shared port from a returned server and
 * hands it to LoopbackSettings, which lists the loopback addresses through Hosts. The returned
 * vector owns the servers, so it has to stay alive until the lookup is over.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "engine/DateTime.h"
#include "testkit/HttpTestServer.h"
#include "testkit/LoopbackServer.h"

namespace time_test {

using StandardModule::Utils::InternetTimeSettings;
using testkit::TcpScriptServer;
using testkit::UdpResponder;

inline const char* const kDaytimeReply = "\n59606 22-01-27 13:09:16 00 0 0  15.2 UTC(NIST) *\n";
inline const engine::DateTime kDaytimeTime(2022, 1, 27, 13, 9, 16, 0, engine::DateTimeKind::Utc);
inline const engine::DateTime kNtpTime(2022, 1, 27, 13, 9, 15, 616, engine::DateTimeKind::Utc);
inline const engine::DateTime kNtpEpoch(1900, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);

// A 48-byte NTP reply whose transmit time stamp is kNtpTime.
inline std::string NtpReply() {
  std::string packet(48, '\0');
  packet[0] = 0x1C;  // server mode
  auto put = [&packet](size_t at, uint32_t v) {
    // Network byte order: i = 0 writes the top byte (shift 24), i = 3 the lowest (shift 0).
    for (int i = 0; i < 4; ++i) packet[at + static_cast<size_t>(i)] = static_cast<char>(v >> (24 - 8 * i));
  };
  // Taking off the 616 ms first leaves 13:09:15.000, so the division has no remainder.
  put(40, static_cast<uint32_t>((kNtpTime.AddMilliseconds(-616).ticks - kNtpEpoch.ticks) /
                                engine::TimeSpan::TicksPerSecond));
  // This is 616.502 ms, so a reader gets kNtpTime by cutting to whole milliseconds; rounding would
  // give 617.
  put(44, 2647857809u);  // 0.6165 of 2^32
  return packet;
}

// Daytime servers on 127.0.0.1, .2, .3 (one port), each with its own reply.
inline std::vector<std::unique_ptr<TcpScriptServer>> DaytimeServers(
    const std::vector<TcpScriptServer::Reply>& replies) {
  return testkit::OnOnePort<TcpScriptServer>(
      static_cast<int>(replies.size()), [&replies, n = 0](const std::string& host, uint16_t port) mutable {
        // The lambda owns n, so each server it makes takes the next reply.
        return std::make_unique<TcpScriptServer>(replies[static_cast<size_t>(n++)], host, port);
      });
}

// NTP responders on 127.0.0.1, .2, ... (one port); nothing means silence.
inline std::vector<std::unique_ptr<UdpResponder>> NtpServers(const std::vector<std::optional<std::string>>& replies) {
  return testkit::OnOnePort<UdpResponder>(
      static_cast<int>(replies.size()), [&replies, n = 0](const std::string& host, uint16_t port) mutable {
        // Copied into the handler, because the responder answers after this function has returned.
        std::optional<std::string> reply = replies[static_cast<size_t>(n++)];
        return std::make_unique<UdpResponder>([reply](const std::string&) { return reply; }, host, port);
      });
}

inline std::vector<std::string> Hosts(size_t count) {
  std::vector<std::string> hosts;
  for (size_t i = 0; i < count; ++i) hosts.push_back("127.0.0." + std::to_string(i + 1));
  return hosts;
}

// Short time-outs, so that a silent server fails fast.
inline InternetTimeSettings LoopbackSettings(uint16_t daytimePort, uint16_t ntpPort, std::string httpUrl = "") {
  InternetTimeSettings s;
  // Three daytime and two NTP hosts are listed however many servers the test has started.
  s.nistServers = Hosts(3);
  s.ntpServers = Hosts(2);
  s.httpUrl = std::move(httpUrl);
  s.daytimePort = daytimePort;
  s.ntpPort = ntpPort;
  s.daytimeReadTimeoutMs = 300;
  s.ntpSocketTimeoutMs = 300;
  s.httpTimeoutMs = 1000;
  s.httpUserAgent = "TimeCrawler/1";
  return s;
}

}  // namespace time_test
