/*
 * Starts an Xvfb process, waits until it reports its display number over a pipe, and points
 * DISPLAY at it for this process and its later children. The destructor stops the server and puts
 * the earlier DISPLAY back, or removes the variable if there was none.
 */
#include "testkit/XvfbDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testkit {
namespace {

std::string FindXvfb() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    std::string path = std::string(dir) + "/Xvfb";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return "";
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    why_ = "Xvfb is not installed";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "pipe failed";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    // The pipe's write end stays open across execl, so Xvfb can be given its number.
    std::string fd = std::to_string(fds[1]);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "540x960x24", "-nolisten", "tcp",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // Otherwise the read below would wait forever if Xvfb died.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    why_ = "fork failed";
    return;
  }
  // Xvfb writes the display number and a newline once it is ready; EOF means it died.
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // pid_ stays set here, so the destructor still reaps the child, while started() is false because
  // display_ is empty.
  if (number.empty()) {
    why_ = "Xvfb did not start";
    return;
  }
  display_ = ":" + number;
  if (const char* old = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    oldDisplay_ = old;
  }
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (hadDisplay_)
    setenv("DISPLAY", oldDisplay_.c_str(), 1);
  else if (!display_.empty())
    unsetenv("DISPLAY");
}

}  // namespace testkit
