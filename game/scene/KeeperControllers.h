#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"

// The keeper's animation controllers by level, one for the keeper and one
// for its hidden copy (which holds the full save pose, so that its hands
// show how far a dive reaches and its state lasts as long as a save).
struct KeeperControllers {
  using Controller = std::shared_ptr<const engine::AnimatorController>;
  std::vector<Controller> keeper, clone;

  // 14 of each: levels 0 to 12, then the person-controlled keeper.
  static KeeperControllers ByLevel();

  // How a level's keeper moves: higher levels reach further and dive faster.
  struct Style {
    float reach;       // share of the target's offset the leading hand covers
    float saveLength;  // seconds of the save clip
  };
  static Style StyleOf(int level);
};
