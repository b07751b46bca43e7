#pragma once
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

// One address of a resolved host, with its port.
struct Endpoint {
  sockaddr_storage address{};
  socklen_t length = 0;

  int family() const { return address.ss_family; }
  std::string ToString() const;  // "127.0.0.1:13", "[::1]:123"
};

// The IPv4 and IPv6 addresses of a host name or literal, in the resolver's
// order. Throws NetError with the resolver's message when the name does not
// resolve, and when the network access in force keeps the host out of reach.
std::vector<Endpoint> Resolve(const std::string& host, uint16_t port, int socketType);

// Owns one socket descriptor. Blocking calls are for worker threads, never
// for the frame loop.
class Socket {
 public:
  enum class Kind { Tcp, Udp };

  // An IPv6 socket in dual mode, so that IPv4 addresses work too (as mapped
  // addresses); a plain IPv4 socket where the system has no IPv6.
  static Socket DualMode(Kind kind);

  Socket() = default;
  Socket(Socket&& other) noexcept;
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  ~Socket() { Close(); }

  int fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  // Starts connecting and waits at most `timeoutMs`: false when the time ran
  // out first; throws NetError when the connection failed (refused,
  // unreachable). For a datagram socket this only fixes the peer.
  bool Connect(const Endpoint& to, int timeoutMs);
  // Send and receive time-outs of the blocking calls below (0: none).
  void SetTimeouts(int sendMs, int receiveMs);
  // Throws NetTimeout when the socket's time-out passes, NetError otherwise.
  size_t Send(const void* data, size_t size);
  size_t Receive(void* buffer, size_t size);
  // Reads until the peer closes the connection. Throws NetTimeout when
  // `timeoutMs` passes first, NetError on a read error or past `maxBytes`.
  std::string ReadToEnd(int timeoutMs, size_t maxBytes);

 private:
  explicit Socket(int fd, int family) : fd_(fd), family_(family) {}
  int fd_ = -1;
  int family_ = 0;
};

// Resolves `host` and connects a dual-mode TCP socket to the first address
// that takes it, all within `timeoutMs` (the resolver's own time is spent
// first): nothing when the time ran out; throws NetError when the name does
// not resolve or every address refused.
std::optional<Socket> ConnectTcp(const std::string& host, uint16_t port, int timeoutMs);

}  // namespace platform::net
