#pragma once
#include <cstdio>
#include <string>

namespace frontend {

// Keeps what is written to standard error while it lives off the terminal:
// some libraries report there on their own, in lines of their own making.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Gives standard error back and returns what was written meanwhile.
  std::string Finish();

 private:
  FILE* file_ = nullptr;
  int saved_ = -1;
};

}  // namespace frontend
