#pragma once
#include "engine/Transform.h"

// The three bones of one arm: upper arm, forearm, hand.
struct ArmSystem {
  engine::Ref<engine::Transform> bone1, bone2, bone3;
};
