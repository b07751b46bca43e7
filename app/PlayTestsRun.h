#pragma once
#include <optional>
#include <string>

#include "carried_over/playtests/PlayTestScript.h"

namespace app {

// A run with --play-tests: the list is read before the session starts,
// the harness runs it once the start scene is up (its log lines go to
// standard output), and the exit status says whether every test passed.
class PlayTestsRun {
 public:
  // Nothing, with the reason on standard error, when the list cannot be read.
  static std::optional<PlayTestsRun> Read(const std::string& fileOrName);

  PlayTestsRun(PlayTestsRun&& other) noexcept;
  PlayTestsRun& operator=(PlayTestsRun&&) = delete;
  ~PlayTestsRun();

  void Launch();
  // 0 when every test of the list ran and passed, else 1; prints the summary.
  int ExitCode() const;

 private:
  explicit PlayTestsRun(StandardModules::VxPlayTests::PlayTestScript script) : script_(std::move(script)) {}
  StandardModules::VxPlayTests::PlayTestScript script_;
  int listener_ = 0;
};

}  // namespace app
