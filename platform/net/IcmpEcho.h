#pragma once
#include <sys/socket.h>

#include <cstdint>
#include <ctime>
#include <string>

namespace platform::net {

// One echo request in flight, polled from the frame loop.
class EchoProbe {
 public:
  virtual ~EchoProbe() = default;
  // Looks for the answer without blocking; true once it has come.
  virtual bool isDone() = 0;
  // The round-trip time in whole milliseconds; -1 until done.
  virtual int time() const = 0;
};

// An ICMP echo to an IPv4 or IPv6 address literal: a raw ICMP socket when the
// process may open one, else an ICMP datagram socket where the system allows
// it. Where neither is possible, or the address is no literal, or the network
// access in force keeps it out of reach, the echo is never answered (as a
// lost one), with one log line per cause for the whole run.
class IcmpEcho final : public EchoProbe {
 public:
  explicit IcmpEcho(const std::string& address);
  ~IcmpEcho() override;
  IcmpEcho(const IcmpEcho&) = delete;
  IcmpEcho& operator=(const IcmpEcho&) = delete;

  bool isDone() override;
  int time() const override { return time_; }
  // The request went out (so an answer may come).
  bool sent() const { return fd_ >= 0 || done_; }

  // Which sockets are tried: both, or only the unprivileged datagram kind
  // (so that a test run as root can take the unprivileged path).
  enum class SocketKinds { RawThenDatagram, DatagramOnly };
  static void SetSocketKinds(SocketKinds kinds);

 private:
  bool Open(int family);
  void Send();
  bool Matches(const unsigned char* data, size_t size, const sockaddr_storage& from) const;

  int fd_ = -1;
  bool raw_ = false;
  bool done_ = false;
  int time_ = -1;
  uint16_t id_ = 0, sequence_ = 0;
  sockaddr_storage to_{};
  socklen_t toLength_ = 0;
  timespec sent_{};
  int64_t lastLook_ = INT64_MIN / 2;  // monotonic nanoseconds of the last look at the socket
};

}  // namespace platform::net
