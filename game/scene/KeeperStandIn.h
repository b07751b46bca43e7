#pragma once
#include "engine/GameObject.h"

struct KeeperStandInRefs {
  engine::Ref<engine::Transform> ball, ballTarget, endPoint, poleLeft, poleRight;
};

// A plain keeper body standing on the line until the keeper model is built.
engine::Ref<engine::GameObject> BuildKeeperStandIn(const KeeperStandInRefs& refs);
