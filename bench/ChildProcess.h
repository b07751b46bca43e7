#pragma once
// Runs the game's executable as a player starts it, for the benches that
// measure a whole process: wall time to a line of its output, and the CPU
// time the process used.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ChildRun {
  bool started = false;
  int exitCode = -1;
  std::vector<std::string> lines;
  double secondsToMarker = -1;  // from the spawn to the first line starting with the marker
  double cpuSeconds = 0;        // user and system time of the process
  double wallSeconds = 0;       // from the spawn to its exit

  // The first line that starts with `prefix`, or "".
  std::string Line(const std::string& prefix) const {
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) return l;
    return "";
  }
};

inline ChildRun RunChild(const std::vector<std::string>& args, const std::string& marker = "") {
  ChildRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  auto started = std::chrono::steady_clock::now();
  int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed) {
    close(out[0]);
    return run;
  }
  run.started = true;
  FILE* in = fdopen(out[0], "r");
  char buffer[4096];
  while (in && std::fgets(buffer, sizeof buffer, in)) {
    std::string line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!marker.empty() && run.secondsToMarker < 0 && line.rfind(marker, 0) == 0)
      run.secondsToMarker = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.lines.push_back(std::move(line));
  }
  if (in) std::fclose(in);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The number after `key=` in a line, or -1.
inline double Field(const std::string& line, const std::string& key) {
  size_t at = line.find(key + "=");
  return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size() + 1);
}

}  // namespace bench
