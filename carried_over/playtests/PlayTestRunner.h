#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "carried_over/playtests/PlayTestScript.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/math/Vector.h"

namespace engine {
class ScriptedInput;
class GameObject;
}

namespace StandardModules::VxPlayTests {

// Runs a list of scripted play tests in the running application, one test
// after another, each as a routine of its own that a failure ends; at the
// end the harness writes its result file and quits. Lives on a kept object
// so that scene loads leave it running.
class PlayTestRunner : public engine::Behaviour {
 public:
  // A new kept object "PlayTests" that starts the list at once.
  static PlayTestRunner* Launch(PlayTestScript script);

  PlayTestRunner();
  PlayTestRunner(const PlayTestRunner&) = delete;
  ~PlayTestRunner() override;

  void Awake() override;
  void OnDestroy() override;

  const PlayTestScript& script() const { return script_; }

 private:
  engine::Coroutine RunAll();
  engine::Coroutine RunTest(size_t index);
  // The step's failure text, for its assertion; "" when it holds.
  std::string Check(const PlayTestStep& step) const;
  // The screen point under the step's text or object.
  static std::optional<engine::Vector2> TapPoint(const PlayTestStep& step);

  PlayTestScript script_;
  std::unique_ptr<engine::ScriptedInput> input_;
  std::vector<std::string> testLog_;  // lines logged since the test began
  int logListener_ = 0;
};

}  // namespace StandardModules::VxPlayTests
