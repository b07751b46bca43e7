#pragma once
#include <memory>

#include "app/Options.h"
#include "engine/Clock.h"
#include "engine/Engine.h"

namespace app {

// What every run of the program does around its frames: the facts and the
// seed from the options, the engine on its clock, the start-up and the
// scenes; at the end the quit notice, the saved preferences and the workers
// drained.
class Session {
 public:
  Session(const Options& options, std::shared_ptr<engine::Clock> clock, bool batchMode);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::Engine& engine() { return *engine_; }

 private:
  int logListener_ = 0;
  std::unique_ptr<engine::Engine> engine_;
};

// A fake clock that starts at the wall clock's time, so that a run of fixed
// frames can be repeated.
std::shared_ptr<engine::FakeClock> FixedFrameClock(const engine::Clock& wall);

}  // namespace app
