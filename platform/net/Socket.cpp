/*
 * Wraps blocking sockets with deadlines and turns system errors into NetError or NetTimeout.
 * ConnectTcp ties the parts together: Resolve turns a host into endpoints, DualMode opens a socket
 * for each attempt, and Connect tries the endpoint with the time that is left. Network access is
 * checked twice, by host name before the lookup and by address before connecting, so a permitted
 * name that resolves elsewhere is still held back. Waits with a deadline go through poll; Send and
 * Receive rely on the time-outs set on the socket.
 */
#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/net/IpAddress.h"
#include "platform/net/NetError.h"
#include "platform/net/NetworkAccess.h"

namespace platform::net {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::string ErrnoText(int error) { return std::strerror(error); }

// Never negative, because poll takes a negative time as "wait for ever"; 0 makes it look once and
// return.
int MillisecondsLeft(SteadyClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The endpoint as the socket's family takes it: IPv4 as a mapped address on
// a dual-mode socket, a mapped address as IPv4 on a plain IPv4 socket.
Endpoint ForFamily(const Endpoint& e, int family) {
  if (e.family() == family) return e;
  Endpoint out;
  if (family == AF_INET6 && e.family() == AF_INET) {
    sockaddr_in v4;
    std::memcpy(&v4, &e.address, sizeof v4);
    sockaddr_in6 v6{};
    v6.sin6_family = AF_INET6;
    v6.sin6_port = v4.sin_port;
    v6.sin6_addr.s6_addr[10] = 0xff;
    v6.sin6_addr.s6_addr[11] = 0xff;
    std::memcpy(&v6.sin6_addr.s6_addr[12], &v4.sin_addr, 4);
    std::memcpy(&out.address, &v6, sizeof v6);
    out.length = sizeof v6;
    return out;
  }
  if (family == AF_INET && e.family() == AF_INET6) {
    sockaddr_in6 v6;
    std::memcpy(&v6, &e.address, sizeof v6);
    // Only a mapped address has an IPv4 form; any other IPv6 address falls through to the throw
    // below.
    if (IN6_IS_ADDR_V4MAPPED(&v6.sin6_addr)) {
      sockaddr_in v4{};
      v4.sin_family = AF_INET;
      v4.sin_port = v6.sin6_port;
      std::memcpy(&v4.sin_addr, &v6.sin6_addr.s6_addr[12], 4);
      std::memcpy(&out.address, &v4, sizeof v4);
      out.length = sizeof v4;
      return out;
    }
  }
  throw NetError("Address family not supported by this socket: " + e.ToString());
}

void CheckDestination(const Endpoint& e) {
  NetworkAccess access = CurrentNetworkAccess();
  if (access == NetworkAccess::Open) return;
  if (access == NetworkAccess::LoopbackOnly && IsLoopbackAddress(reinterpret_cast<const sockaddr*>(&e.address))) return;
  // The text carries a port, so it is not taken for a loopback literal and CheckReachable throws
  // with the matching message.
  CheckReachable(e.ToString());
}

void SetBlocking(int fd, bool blocking) {
  int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
}

}  // namespace

std::string Endpoint::ToString() const {
  char text[INET6_ADDRSTRLEN] = {};
  if (family() == AF_INET) {
    sockaddr_in v4;
    std::memcpy(&v4, &address, sizeof v4);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(v4.sin_port));
  }
  if (family() == AF_INET6) {
    sockaddr_in6 v6;
    std::memcpy(&v6, &address, sizeof v6);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    // The brackets keep the address's own colons apart from the one before the port.
    return "[" + std::string(text) + "]:" + std::to_string(ntohs(v6.sin6_port));
  }
  return "(no address)";
}

std::vector<Endpoint> Resolve(const std::string& host, uint16_t port, int socketType) {
  // Comes before getaddrinfo so that a forbidden host causes no name lookup.
  CheckReachable(host);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver would list the same address once for each type.
  hints.ai_socktype = socketType;
  addrinfo* found = nullptr;
  int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  // EAI_SYSTEM only says that the cause is in errno; other codes have their own text.
  if (rc != 0) throw NetError(std::string(rc == EAI_SYSTEM ? ErrnoText(errno) : gai_strerror(rc)) + " (" + host + ")");
  std::vector<Endpoint> endpoints;
  for (addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
    Endpoint e;
    std::memcpy(&e.address, a->ai_addr, a->ai_addrlen);
    e.length = a->ai_addrlen;
    endpoints.push_back(e);
  }
  freeaddrinfo(found);
  return endpoints;
}

Socket Socket::DualMode(Kind kind) {
  int type = (kind == Kind::Tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC;
  int fd = ::socket(AF_INET6, type, 0);
  if (fd >= 0) {
    int off = 0;
    // Set explicitly because the system's default may limit the socket to IPv6.
    setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    return Socket(fd, AF_INET6);
  }
  // Only a missing IPv6 leads to the IPv4 attempt; other errors, such as too many open files, are
  // reported at once.
  if (errno != EAFNOSUPPORT) throw NetError("Cannot open a socket: " + ErrnoText(errno));
  fd = ::socket(AF_INET, type, 0);
  if (fd < 0) throw NetError("Cannot open a socket: " + ErrnoText(errno));
  return Socket(fd, AF_INET);
}

// The source gives up its descriptor, so that only one Socket closes it.
Socket::Socket(Socket&& other) noexcept : fd_(other.fd_), family_(other.family_) { other.fd_ = -1; }

Socket& Socket::operator=(Socket&& other) noexcept {
  // Without this check, assigning a socket to itself would close its descriptor.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    family_ = other.family_;
    other.fd_ = -1;
  }
  return *this;
}

void Socket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool Socket::Connect(const Endpoint& to, int timeoutMs) {
  CheckDestination(to);
  // Converted after the access check, which judges the address as the caller gave it.
  Endpoint target = ForFamily(to, family_);
  int type = 0;
  socklen_t typeLength = sizeof type;
  // The object does not keep its kind, so the system is asked. A datagram connect has no handshake
  // to wait for and skips the code below.
  getsockopt(fd_, SOL_SOCKET, SO_TYPE, &type, &typeLength);
  if (type != SOCK_STREAM) {
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&target.address), target.length) != 0)
      throw NetError(ErrnoText(errno) + " (" + to.ToString() + ")");
    return true;
  }
  // A blocking connect would wait as long as the system likes; non-blocking, it returns at once
  // and poll can limit the wait.
  SetBlocking(fd_, false);
  int rc = ::connect(fd_, reinterpret_cast<const sockaddr*>(&target.address), target.length);
  if (rc != 0 && errno != EINPROGRESS) {
    // Saved first, since the calls in SetBlocking may overwrite errno.
    int error = errno;
    SetBlocking(fd_, true);
    throw NetError(ErrnoText(error) + " (" + to.ToString() + ")");
  }
  if (rc != 0) {
    pollfd p{fd_, POLLOUT, 0};
    // A fixed point in time, so a wait broken by a signal resumes with the time left instead of
    // starting over.
    auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
      if (ready > 0) break;
      if (ready == 0) {
        SetBlocking(fd_, true);
        return false;
      }
      if (errno != EINTR) throw NetError(ErrnoText(errno));
    }
    // The socket becomes writable on failure as well as on success; SO_ERROR tells which of the
    // two it was.
    int error = 0;
    socklen_t length = sizeof error;
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
      SetBlocking(fd_, true);
      throw NetError(ErrnoText(error) + " (" + to.ToString() + ")");
    }
  }
  SetBlocking(fd_, true);
  return true;
}

void Socket::SetTimeouts(int sendMs, int receiveMs) {
  auto toTimeval = [](int ms) {
    timeval t{};
    t.tv_sec = ms / 1000;
    // 1500 ms becomes 1 s and 500000 us. A value of 0 gives a zero timeval, which the system takes
    // as no time-out.
    t.tv_usec = (ms % 1000) * 1000;
    return t;
  };
  timeval send = toTimeval(sendMs), receive = toTimeval(receiveMs);
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &receive, sizeof receive);
}

size_t Socket::Send(const void* data, size_t size) {
  for (;;) {
    // MSG_NOSIGNAL makes a connection closed by the peer an error here instead of a SIGPIPE that
    // would end the process. Fewer bytes than asked may go out; the result tells how many.
    ssize_t sent = ::send(fd_, data, size, MSG_NOSIGNAL);
    if (sent >= 0) return static_cast<size_t>(sent);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) throw NetTimeout("Connection timed out (send)");
    throw NetError(ErrnoText(errno));
  }
}

size_t Socket::Receive(void* buffer, size_t size) {
  for (;;) {
    ssize_t got = ::recv(fd_, buffer, size, 0);
    if (got >= 0) return static_cast<size_t>(got);
    if (errno == EINTR) continue;
    // On a blocking socket these codes mean that the receive time-out has passed.
    if (errno == EAGAIN || errno == EWOULDBLOCK) throw NetTimeout("Connection timed out (receive)");
    throw NetError(ErrnoText(errno));
  }
}

std::string Socket::ReadToEnd(int timeoutMs, size_t maxBytes) {
  std::string text;
  char chunk[4096];
  // One deadline covers the whole reply, so a peer that sends a byte now and then cannot stretch
  // it.
  auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    pollfd p{fd_, POLLIN, 0};
    int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
    if (ready == 0) throw NetTimeout("No end of the reply within " + std::to_string(timeoutMs) + " ms");
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw NetError(ErrnoText(errno));
    }
    // Poll may report data that is then not there; MSG_DONTWAIT keeps recv from blocking past the
    // deadline, and the loop goes back to poll.
    ssize_t got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
    if (got == 0) return text;
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      throw NetError(ErrnoText(errno));
    }
    // Checked before appending: with a limit of 10 and 8 bytes held, 3 more throw, while 2 more
    // still fit.
    if (text.size() + static_cast<size_t>(got) > maxBytes)
      throw NetError("Reply longer than " + std::to_string(maxBytes) + " bytes");
    text.append(chunk, static_cast<size_t>(got));
  }
}

std::optional<Socket> ConnectTcp(const std::string& host, uint16_t port, int timeoutMs) {
  auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<Endpoint> endpoints = Resolve(host, port, SOCK_STREAM);
  // Reported as it stands if the resolver gave no IPv4 or IPv6 address.
  std::string lastError = "No address associated with hostname (" + host + ")";
  for (const Endpoint& e : endpoints) {
    // Each address gets what the earlier steps left over: of 1000 ms, a lookup of 300 leaves 700
    // for the first.
    int left = MillisecondsLeft(deadline);
    if (left <= 0) return std::nullopt;
    // A fresh socket for each address. It is opened outside the try, so failing to open one ends
    // the whole call instead of moving on to the next address.
    Socket socket = Socket::DualMode(Socket::Kind::Tcp);
    try {
      // The attempt had all the remaining time, so running out here means there is none for other
      // addresses.
      if (!socket.Connect(e, left)) return std::nullopt;
      return socket;
    } catch (const NetError& error) {
      // The next failure replaces this text; if every address fails, the caller sees the last
      // one's.
      lastError = error.what();
    }
  }
  throw NetError(lastError);
}

}  // namespace platform::net
