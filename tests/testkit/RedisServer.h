#pragma once
#include <sys/types.h>

#include <string>
#include <thread>

namespace testkit {

// A private redis-server on a free loopback port, for one test or bench. It
// is ready when it says so on its output, so nothing waits on a timer; it is
// stopped with the object. Without the binary it does not start and says why.
class RedisServer {
 public:
  RedisServer();
  ~RedisServer();
  RedisServer(const RedisServer&) = delete;
  RedisServer& operator=(const RedisServer&) = delete;

  bool installed() const { return installed_; }
  bool started() const { return pid_ > 0; }
  const std::string& why() const { return why_; }
  int port() const { return port_; }
  std::string endpoint() const { return "redis://127.0.0.1:" + std::to_string(port_); }

 private:
  bool Start(const std::string& binary);
  bool installed_ = false;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string why_;
  std::thread drain_;  // reads the server's output to its end
};

}  // namespace testkit
