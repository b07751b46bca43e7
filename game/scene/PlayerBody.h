#pragma once
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/shooting/ArmSystem.h"

// The colours of a footballer's parts.
struct Kit {
  std::shared_ptr<engine::Material> shirt, shorts, hands, skin;
  float handDiameter = 0.24f;
  engine::MeshDetail detail = engine::MeshDetail::Full;
};

struct PlayerBody {
  engine::Ref<engine::Transform> hips, head;
  ArmSystem left, right;
};

// A footballer as a jointed model of primitives under `root`, feet at its
// origin, facing -z: Hips with torso, head, two legs and two three-bone arms,
// named and measured as KeeperPose expects (the player's left is +x). With a
// kit every bone gets its mesh; without one only the bones are made.
PlayerBody BuildPlayerBody(engine::GameObject* root, const Kit* kit);

// For a posed body that never moves again: its parts' meshes merged into one
// per material, in the root's space, on children of the root ("Look 0",
// ...), in the order the materials first appear; the parts' own meshes go and
// the bones stay. One draw per material instead of one per part.
std::vector<engine::Renderer*> BakeLooks(engine::GameObject* root);
