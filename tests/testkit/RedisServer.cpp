/*
 * Starts a redis-server process on a loopback port and stops it again with the object. The
 * constructor finds the binary and makes up to five attempts, each on a newly chosen port; an
 * attempt reads the server's log through a pipe until it reports that it accepts connections. From
 * then on a thread empties that pipe, and the destructor ends the process first, which lets the
 * thread finish.
 */
#include "testkit/RedisServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace testkit {
namespace {

std::string FindRedisServer() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/usr/sbin", "/bin"}) {
    std::string path = std::string(dir) + "/redis-server";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

// A port the kernel just called free; the server may still lose it to
// another process, and then it is asked again.
int FreeLoopbackPort() {
  // Binds to port 0, reads back the kernel's choice and releases it; 0 means that a step failed.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  close(fd);
  return port;
}

}  // namespace

RedisServer::RedisServer() {
  std::string binary = FindRedisServer();
  if (binary.empty()) {
    why_ = "redis-server is not installed";
    return;
  }
  installed_ = true;
  for (int attempt = 0; attempt < 5 && !started(); ++attempt) Start(binary);
}

bool RedisServer::Start(const std::string& binary) {
  port_ = FreeLoopbackPort();
  if (port_ == 0) {
    why_ = "no free loopback port";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "pipe failed";
    return false;
  }
  const std::string port = std::to_string(port_);
  std::vector<std::string> args = {binary,          "--port",      port,  "--bind",        "127.0.0.1",
                                   "--save",        "",            "--appendonly", "no",    "--dir",
                                   "/tmp",          "--daemonize", "no",  "--loglevel",    "notice"};
  // Built before the fork, so that the child need not allocate memory, which is unsafe there if
  // the process has other threads.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test
    // The death signal covers only a parent that dies after prctl; this catches one that died
    // before it.
    if (getppid() != parent) _exit(126);
    close(fds[0]);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // While the parent held a write end, a server that died would never show as end of output.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    why_ = "fork failed";
    return false;
  }
  // The server logs "Ready to accept connections" once it listens; the end
  // of its output before that means it stopped (the port was taken).
  std::string line;
  bool ready = false;
  char c;
  while (!ready && read(fds[0], &c, 1) == 1) {
    if (c != '\n') {
      line += c;
      continue;
    }
    ready = line.find("Ready to accept connections") != std::string::npos;
    // The latest full line is kept, so that a failed start can report the server's last words.
    why_ = line;
    line.clear();
  }
  if (!ready) {
    close(fds[0]);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    why_ = "redis-server did not start: " + why_;
    return false;
  }
  // Set only once the server is ready, as started() and the retry loop go by it.
  pid_ = pid;
  why_.clear();
  const int out = fds[0];
  // Without a reader the pipe would fill up and the server would block while logging. The thread
  // owns the descriptor and closes it.
  drain_ = std::thread([out] {
    char buffer[512];
    while (read(out, buffer, sizeof buffer) > 0) {
    }
    close(out);
  });
  return true;
}

RedisServer::~RedisServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Joined after the server is gone, since its exit is what ends the thread's read.
  if (drain_.joinable()) drain_.join();
}

}  // namespace testkit
