#pragma once
#include <sys/types.h>

#include <string>

namespace testkit {

// A private X server for one test: Xvfb picks a free display number and
// reports it once it accepts clients, so nothing waits on a timer.
class XvfbDisplay {
 public:
  XvfbDisplay();  // sets DISPLAY when started
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool started() const { return pid_ > 0 && !display_.empty(); }
  const std::string& why() const { return why_; }

 private:
  pid_t pid_ = -1;
  std::string display_, why_, oldDisplay_;
  bool hadDisplay_ = false;
};

}  // namespace testkit
