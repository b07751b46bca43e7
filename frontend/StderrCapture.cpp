/*
 * Points the standard error descriptor at a temporary file, so writes that bypass stdio are caught
 * too, until Finish restores it.
 */
#include "frontend/StderrCapture.h"

#include <unistd.h>

namespace frontend {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  file_ = std::tmpfile();
  if (!file_) return;
  saved_ = dup(STDERR_FILENO);
  if (saved_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
  }
}

StderrCapture::~StderrCapture() { Finish(); }

std::string StderrCapture::Finish() {
  std::string text;
  if (saved_ >= 0) {
    // Buffered text must reach the file before the descriptor is switched back.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    // Makes a second Finish, such as the destructor's, return empty text.
    saved_ = -1;
    std::rewind(file_);
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
  }
  if (file_) std::fclose(file_);
  file_ = nullptr;
  return text;
}

}  // namespace frontend
