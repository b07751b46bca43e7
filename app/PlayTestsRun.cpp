/*
 * Loads a play-test script, hands it to PlayTestRunner and turns the counters kept in Utils into
 * an exit code. Launch must come before ExitCode, which judges whatever the counters hold by then.
 */
#include "app/PlayTestsRun.h"

#include <cstdio>
#include <utility>

#include "carried_over/playtests/PlayTestRunner.h"
#include "carried_over/playtests/Utils.h"
#include "engine/Log.h"

namespace app {

using StandardModules::VxPlayTests::PlayTestRunner;
using StandardModules::VxPlayTests::PlayTestScript;
using StandardModules::VxPlayTests::Utils;

std::optional<PlayTestsRun> PlayTestsRun::Read(const std::string& fileOrName) {
  std::string error;
  std::optional<PlayTestScript> script = PlayTestScript::Load(fileOrName, error);
  if (!script) {
    std::fprintf(stderr, "doredazi: --play-tests: %s\n", error.c_str());
    return std::nullopt;
  }
  return PlayTestsRun(std::move(*script));
}

// Takes the listener over and leaves 0 behind, so only one of the two destructors removes it.
PlayTestsRun::PlayTestsRun(PlayTestsRun&& other) noexcept
    : script_(std::move(other.script_)), listener_(std::exchange(other.listener_, 0)) {}

PlayTestsRun::~PlayTestsRun() {
  if (listener_) engine::Log::RemoveListener(listener_);
}

void PlayTestsRun::Launch() {
  // The counters are static and would otherwise carry over from an earlier run; the listener is
  // added before the launch so that it hears the first lines.
  Utils::Reset();
  listener_ = engine::Log::AddThreadedListener([](const std::string& message, const std::string&, engine::LogType) {
    if (message.rfind("=== VxPlayTests === ", 0) == 0) std::printf("%s\n", message.c_str());
  });
  PlayTestRunner::Launch(script_);
}

int PlayTestsRun::ExitCode() const {
  std::fflush(stdout);
  // A run cut short fails even if nothing in it did: 3 of 5 tests run and passed still gives 1.
  if (!Utils::testsCalled || Utils::totalTests < static_cast<int>(script_.tests.size())) {
    std::printf("play tests: the run ended after %d of %zu tests\n", Utils::totalTests, script_.tests.size());
    return 1;
  }
  std::printf("play tests: %d/%d passed, results in %s\n", Utils::passedTests, Utils::totalTests, Utils::kResultsPath);
  return Utils::passedTests == Utils::totalTests ? 0 : 1;
}

}  // namespace app
