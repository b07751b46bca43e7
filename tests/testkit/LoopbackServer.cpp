/*
 * Runs small TCP or UDP servers inside the test process, each with one thread that polls its
 * socket together with a wake pipe. The constructor binds and learns the port, the subclass then
 * calls Run, and Loop passes each connection or waiting datagram to the subclass's Serve on that
 * thread. Stop wakes the thread, joins it and closes the held connections; it has to finish before
 * a subclass's members go away, because Serve uses them.
 */
#include "testkit/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testkit {
namespace {

// The longest a server waits on a client that sends nothing.
constexpr int kIdleLimitMs = 10000;

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
};

Address ParseAddress(const std::string& host, uint16_t port) {
  Address a;
  sockaddr_in v4{};
  sockaddr_in6 v6{};
  if (inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
    v4.sin_family = AF_INET;
    v4.sin_port = htons(port);
    std::memcpy(&a.storage, &v4, sizeof v4);
    a.length = sizeof v4;
  } else if (inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(port);
    std::memcpy(&a.storage, &v6, sizeof v6);
    a.length = sizeof v6;
  } else {
    // Not a runtime_error, so OnOnePort does not catch it and retry with the same bad host.
    throw std::invalid_argument("a test server needs an address literal: " + host);
  }
  return a;
}

// Asks the socket itself, since after a bind to port 0 only the kernel knows which port it picked.
uint16_t BoundPort(int fd) {
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  if (bound.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
  return ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
}

}  // namespace

LoopbackServer::LoopbackServer(Kind kind, std::string host, uint16_t port) : kind_(kind), host_(std::move(host)) {
  // TLS writes to a client that hung up must fail, not end the test run.
  ::signal(SIGPIPE, SIG_IGN);
  Address address = ParseAddress(host_, port);
  listenFd_ = ::socket(address.storage.ss_family, (kind == Kind::Tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) throw std::runtime_error("test server: no socket");
  int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address.storage), address.length) != 0 ||
      (kind == Kind::Tcp && ::listen(listenFd_, 16) != 0)) {
    // Saved first, because close may overwrite errno before the message is built.
    int error = errno;
    ::close(listenFd_);
    throw std::runtime_error("test server: cannot listen on " + host_ + ":" + std::to_string(port) + ": " +
                             std::strerror(error));
  }
  port_ = BoundPort(listenFd_);
  if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("test server: no pipe");
}

LoopbackServer::~LoopbackServer() {
  Stop();
  if (listenFd_ >= 0) ::close(listenFd_);
  for (int fd : wake_)
    if (fd >= 0) ::close(fd);
}

void LoopbackServer::Run() {
  thread_ = std::thread([this] { Loop(); });
}

void LoopbackServer::Stop() {
  // The byte is written once and never read, so the pipe stays readable and ends both the poll in
  // Loop and one in WaitReadable. Later calls skip the write and find nothing left to join or
  // close.
  if (!stopping_.exchange(true)) {
    char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(wake_[1], &byte, 1);
  }
  // Joining comes before the held connections are closed: held_ has no lock, and the thread may
  // add to it until it ends.
  if (thread_.joinable()) thread_.join();
  for (int fd : held_) ::close(fd);
  held_.clear();
}

void LoopbackServer::Hold(int fd) { held_.push_back(fd); }

bool LoopbackServer::WaitReadable(int fd) const {
  pollfd p[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  int ready = ::poll(p, 2, kIdleLimitMs);
  // A stop wins over waiting data. A hang-up or error counts as readable, so that the caller's
  // next read reports it.
  return ready > 0 && !(p[1].revents & POLLIN) && (p[0].revents & (POLLIN | POLLHUP | POLLERR));
}

void LoopbackServer::Loop() {
  while (!stopping_.load()) {
    pollfd p[2] = {{listenFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(p, 2, -1) <= 0) continue;
    if (p[1].revents & POLLIN) return;
    if (!(p[0].revents & POLLIN)) continue;
    // Counted before the reply goes out, so a client that has its answer is already included in
    // served().
    ++served_;
    if (kind_ == Kind::Udp) {
      Serve(listenFd_);
      continue;
    }
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) Serve(fd);
  }
}

TcpScriptServer::TcpScriptServer(Reply reply, std::string host, uint16_t port)
    : LoopbackServer(Kind::Tcp, std::move(host), port), reply_(std::move(reply)) {
  // Must come last: the thread may call Serve at once, which needs reply_ and this class's
  // override in place.
  Run();
}

void TcpScriptServer::Serve(int fd) {
  if (!reply_.text.empty()) [[maybe_unused]]
    ssize_t sent = ::send(fd, reply_.text.data(), reply_.text.size(), MSG_NOSIGNAL);
  if (reply_.close)
    ::close(fd);
  else
    Hold(fd);
}

UdpResponder::UdpResponder(Handler handler, std::string host, uint16_t port)
    : LoopbackServer(Kind::Udp, std::move(host), port), handler_(std::move(handler)) {
  Run();
}

std::vector<std::string> UdpResponder::received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

void UdpResponder::Serve(int fd) {
  char buffer[2048];
  sockaddr_storage from{};
  socklen_t length = sizeof from;
  // MSG_DONTWAIT keeps the thread from blocking, out of reach of Stop, if the datagram poll
  // announced is gone. An empty datagram gives 0 and is still handled; one over 2048 bytes is cut.
  ssize_t got = ::recvfrom(fd, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
  if (got < 0) return;
  std::string request(buffer, static_cast<size_t>(got));
  {
    // The lock ends before the handler runs, so a handler may call received() itself.
    std::lock_guard lock(mutex_);
    received_.push_back(request);
  }
  if (std::optional<std::string> reply = handler_(request))
    ::sendto(fd, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from), length);
}

uint16_t RefusingPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  uint16_t port = BoundPort(fd);
  ::close(fd);  // bound, never listening, now free: nothing answers there
  return port;
}

}  // namespace testkit
