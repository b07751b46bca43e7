#pragma once
#include "engine/Component.h"

namespace StandardModules::VxPlayTests {

// Would start the play tests; this program has none, so it removes itself
// as soon as it is enabled.
class TestsPlayer : public engine::Behaviour {
 public:
  bool runPlayTests = false;
  bool exitAppOnComplete = false;
  void OnEnable() override;
};

}  // namespace StandardModules::VxPlayTests
