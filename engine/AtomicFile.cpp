/*
 * Replaces files by writing a neighbour named "<path>.tmp", syncing it and renaming it over the
 * target. The two public writers share that core and differ in the file mode and in how they
 * create the folder. Both send their outcome through Reported, which tells the save report and
 * fills the caller's error text. KeepAside stands apart and moves a damaged file out of the way.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/SaveReport.h"

namespace engine {

namespace {

bool WriteAtomically(const std::string& path, const std::string& data, mode_t mode, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  fs::path target(path);
  std::string tmp = path + ".tmp";
  ::unlink(tmp.c_str());  // one left by a crash, or a planted link (the link itself goes)
  // The process umask may still take bits off `mode`.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return fail("open " + tmp);
  const char* p = data.data();
  size_t left = data.size();
  // write may accept fewer bytes than asked, so the loop continues from where it stopped. Empty
  // data skips it and produces an empty file.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("write " + tmp);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The contents must reach the disk before the rename, or a crash could leave the final name on
  // an incomplete file.
  if (::fsync(fd) != 0) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return fail("fsync " + tmp);
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return fail("rename " + tmp);
  }
  // The rename itself is made durable through the folder.
  std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
  // Best effort: the new file is already in place, so a folder that cannot be opened or synced
  // does not turn the save into a failure.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

// Every save's outcome goes to the save report.
bool Reported(const std::string& path, bool written, const std::string& why, std::string* error) {
  if (written)
    SaveReport::Succeeded(path);
  else
    SaveReport::Failed(path, why);
  // After a success `why` is empty, so an old message in the caller's string is cleared.
  if (error) *error = why;
  return written;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error) {
  std::error_code ec;
  std::filesystem::path target(path);
  // The error code is not examined; if the folder is still missing, the open of the temporary file
  // fails and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string why;
  // Reported takes `why` by reference, so it sees the text WriteAtomically puts there whichever
  // argument is evaluated first.
  return Reported(path, WriteAtomically(path, data, 0644, &why), why, error);
}

bool WritePrivateFileAtomically(const std::string& path, const std::string& data, std::string* error) {
  std::filesystem::path target(path);
  if (target.has_parent_path()) {
    std::error_code ec;
    // Outer folders get the ordinary permissions; just the innermost is made with 0700, and one
    // that already exists keeps the mode it has.
    std::filesystem::create_directories(target.parent_path().parent_path(), ec);
    if (::mkdir(target.parent_path().c_str(), 0700) != 0 && errno != EEXIST)
      return Reported(path, false, "mkdir " + target.parent_path().string() + ": " + std::strerror(errno), error);
  }
  std::string why;
  return Reported(path, WriteAtomically(path, data, 0600, &why), why, error);
}

std::string KeepAside(const std::string& path) {
  for (int n = 1;; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    // With ".damaged-1" present, the next file becomes ".damaged-2", so earlier copies are kept.
    if (!std::filesystem::exists(aside)) {
      std::error_code ec;
      std::filesystem::rename(path, aside, ec);
      // An empty result means the rename failed.
      return ec ? std::string() : aside;
    }
  }
}

}  // namespace engine
