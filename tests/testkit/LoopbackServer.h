#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

// A server of the test's own on a loopback address, on a free port unless one
// is given (several servers may share a port on 127.0.0.1, 127.0.0.2, ...).
// Its thread serves until Stop or destruction; connections that a reply
// holds open (silence, a stall) stay open until then.
class LoopbackServer {
 public:
  enum class Kind { Tcp, Udp };
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;
  virtual ~LoopbackServer();

  uint16_t port() const { return port_; }
  const std::string& host() const { return host_; }
  // Connections accepted (TCP) or datagrams received (UDP) so far.
  int served() const { return served_.load(); }
  void Stop();

 protected:
  LoopbackServer(Kind kind, std::string host, uint16_t port);
  // Starts the thread; subclasses call it once they are fully built.
  void Run();
  // One accepted connection (TCP) or the bound socket with data waiting (UDP).
  virtual void Serve(int fd) = 0;
  // Keeps a connection open until the server stops.
  void Hold(int fd);
  // Waits until `fd` can be read or the server stops; false when it stops
  // or nothing comes within a few seconds.
  bool WaitReadable(int fd) const;

 private:
  void Loop();
  Kind kind_;
  std::string host_;
  uint16_t port_ = 0;
  int listenFd_ = -1;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  std::atomic<int> served_{0};
  std::vector<int> held_;
  std::thread thread_;
};

// A TCP server that sends a scripted text to every connection, then closes
// it, or holds it open (a silent or stalling server).
class TcpScriptServer final : public LoopbackServer {
 public:
  struct Reply {
    std::string text;
    bool close = true;
  };
  explicit TcpScriptServer(Reply reply, std::string host = "127.0.0.1", uint16_t port = 0);
  ~TcpScriptServer() override { Stop(); }

 private:
  void Serve(int fd) override;
  Reply reply_;
};

// A UDP responder: each datagram is answered with what the handler gives, or
// not at all (a silent server).
class UdpResponder final : public LoopbackServer {
 public:
  using Handler = std::function<std::optional<std::string>(const std::string& request)>;
  explicit UdpResponder(Handler handler, std::string host = "127.0.0.1", uint16_t port = 0);
  ~UdpResponder() override { Stop(); }
  std::vector<std::string> received() const;

 private:
  void Serve(int fd) override;
  Handler handler_;
  mutable std::mutex mutex_;
  std::vector<std::string> received_;
};

// A port on which nothing listens: connections to it are refused.
uint16_t RefusingPort();

// `count` servers on one free port, at 127.0.0.1, 127.0.0.2, ... (so that a
// list of host names with one port setting reaches each); `make(host, port)`
// builds one, port 0 meaning any free port.
template <class Server>
std::vector<std::unique_ptr<Server>> OnOnePort(
    int count, const std::function<std::unique_ptr<Server>(const std::string& host, uint16_t port)>& make) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    try {
      std::vector<std::unique_ptr<Server>> servers;
      servers.push_back(make("127.0.0.1", 0));
      for (int i = 1; i < count; ++i)
        servers.push_back(make("127.0.0." + std::to_string(i + 1), servers.front()->port()));
      return servers;
    } catch (const std::runtime_error&) {
      // the port was taken on another address: try another one
    }
  }
  throw std::runtime_error("no free port on all loopback addresses");
}

}  // namespace testkit
