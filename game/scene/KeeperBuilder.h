#pragma once
#include "engine/GameObject.h"

// What the keeper needs from the rest of the "Main" scene.
struct KeeperSceneRefs {
  engine::Ref<engine::Transform> ball, ballTarget, endPoint, poleLeft, poleRight;
  engine::Ref<engine::Transform> parent;
};

struct KeeperRig {
  engine::Ref<engine::GameObject> keeper, clone;
};

// The goalkeeper as a jointed model of primitives at z = -0.5 with its
// animator, the five procedural states and 14 + 14 controllers by level,
// its components (GoalKeeper, GoalKeeperHorizontalFly, GoalKeeperRootMotion,
// GoalKeeperRecord, GoalKeeperLevel) and the hidden copy whose hands give
// the reach (GoalKeeperClone). Torso and hands carry kinematic bodies with
// colliders tagged "Player".
KeeperRig BuildKeeper(const KeeperSceneRefs& refs);
