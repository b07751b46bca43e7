#pragma once
#include <array>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

// A two-bone limb (upper, lower, end) that reaches for a target. The solve
// is undone before the next pose so that reaching never accumulates; a bone
// that something else has turned since keeps that turn.
struct IKChain {
  Ref<Transform> upper, lower, end;

  bool complete() const { return upper && lower && end; }
  void Restore();
  void Solve(Vector3 target, float positionWeight, Quaternion rotation, float rotationWeight);

 private:
  std::array<Quaternion, 3> saved_{};   // before the solve
  std::array<Quaternion, 3> solved_{};  // after it
  bool hasSaved_ = false;
};

}  // namespace engine
