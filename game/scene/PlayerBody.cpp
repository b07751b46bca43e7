/*
 * Builds a jointed figure from empty bone objects with the visible meshes as separate children,
 * and can merge those meshes into one per material. BuildPlayerBody follows the paths and measures
 * of KeeperPose, so that poses which look bones up by path find them. BakeLooks is an optional
 * later step for figures that will not bend again: it fixes the current pose in the merged meshes
 * and leaves the bones bare.
 */
#include "game/scene/PlayerBody.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/KeeperPose.h"

using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

// The mesh of one bone, offset from its joint; none without a kit.
engine::Renderer* AddLook(Transform* bone, const std::shared_ptr<engine::Material>& material, PrimitiveType type,
                          Vector3 offset, Vector3 scale, engine::MeshDetail detail) {
  // The mesh gets an object of its own below the bone, so its scale does not reach the bones
  // further down.
  if (!material) return nullptr;
  GameObject* look = GameObject::Create(bone->gameObject()->name() + " Mesh");
  look->transform()->SetParent(bone, false);
  look->transform()->setLocalPosition(offset);
  look->transform()->setLocalScale(scale);
  look->AddComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::Builtin(type, detail));
  auto* renderer = look->AddComponent<engine::MeshRenderer>();
  renderer->setSharedMaterial(material);
  return renderer;
}

// Named by the last part of its path under the player.
Transform* AddBone(const std::string& path, Transform* parent, Vector3 at) {
  // "Hips/ArmLeft1" gives "ArmLeft1". For "Hips" rfind returns npos, and npos + 1 wraps to 0, so
  // the whole name is kept.
  GameObject* go = GameObject::Create(path.substr(path.rfind('/') + 1));
  go->transform()->SetParent(parent, false);
  go->transform()->setLocalPosition(at);
  return go->transform();
}

ArmSystem AddArm(Transform* hips, float side, const char* const names[3], const Kit* kit) {
  using namespace KeeperPose;
  // Each joint is placed relative to the one above it; hanging straight down, the hand ends 0.5 -
  // 0.3 - 0.28 = -0.08 from the hips, 0.87 above the ground.
  Transform* upper = AddBone(names[0], hips, {side * kShoulderX, kShoulderY, 0});
  Transform* lower = AddBone(names[1], upper, {0, -kUpperArm, 0});
  Transform* hand = AddBone(names[2], lower, {0, -kForearm, 0});
  if (kit) {
    AddLook(upper, kit->shirt, PrimitiveType::Capsule, {0, -kUpperArm / 2, 0}, {0.11f, kUpperArm / 2, 0.11f},
            kit->detail);
    AddLook(lower, kit->shirt, PrimitiveType::Capsule, {0, -kForearm / 2, 0}, {0.1f, kForearm / 2, 0.1f}, kit->detail);
    AddLook(hand, kit->hands, PrimitiveType::Sphere, {}, Vector3::one() * kit->handDiameter, kit->detail);
  }
  return {upper, lower, hand};
}

}  // namespace

// Every object whose mesh is merged is destroyed, children included, so meshes must sit on leaf
// objects, as AddLook makes them. The new renderers come back in the order in which their
// materials were first met.
std::vector<engine::Renderer*> BakeLooks(GameObject* root) {
  struct Group {
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>();
  };
  std::vector<Group> groups;
  // Vertices are stored relative to the root, so the baked figure still moves and turns with it.
  const engine::Matrix4x4 toRoot = engine::Matrix4x4::TRS(root->transform()->position(), root->transform()->rotation(),
                                                          root->transform()->lossyScale())
                                       .inverse();
  std::vector<GameObject*> looks;
  for (auto* part : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    auto* filter = part->gameObject()->GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) continue;
    // Materials are compared by identity: two separate ones of equal colour stay two meshes.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.material == part->sharedMaterial(); });
    if (group == groups.end()) group = groups.insert(groups.end(), Group{part->sharedMaterial()});
    Transform* t = part->transform();
    const engine::Matrix4x4 m = toRoot * engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    // Limbs are scaled unevenly, which would tilt normals transformed like points; the inverse
    // transpose keeps them perpendicular to the surface.
    const engine::Matrix4x4 normals = m.inverse().transpose();
    const engine::Mesh& from = *filter->sharedMesh();
    engine::Mesh& to = *group->mesh;
    // Indices count from the start of each source mesh: with 100 vertices already merged, index 5
    // becomes 105.
    const auto base = static_cast<uint32_t>(to.vertices.size());
    for (size_t i = 0; i < from.vertices.size(); ++i) {
      to.vertices.push_back(m.MultiplyPoint3x4(from.vertices[i]));
      to.normals.push_back(normals.MultiplyVector(from.normals[i]).normalized());
      to.uv.push_back(from.uv[i]);
    }
    for (uint32_t index : from.triangles) to.triangles.push_back(base + index);
    looks.push_back(part->gameObject());
  }
  // Destroyed only after the loop, which still reads these parts.
  for (GameObject* look : looks) engine::Object::DestroyImmediate(look);
  std::vector<engine::Renderer*> out;
  for (size_t i = 0; i < groups.size(); ++i) {
    GameObject* go = GameObject::Create("Look " + std::to_string(i));
    go->transform()->SetParent(root->transform(), false);
    groups[i].mesh->name = root->name() + " " + go->name();
    go->AddComponent<engine::MeshFilter>()->setSharedMesh(groups[i].mesh);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(groups[i].material);
    out.push_back(renderer);
  }
  return out;
}

PlayerBody BuildPlayerBody(GameObject* root, const Kit* kit) {
  using namespace KeeperPose;
  // Stands in for a null kit: its empty materials make AddLook return early, so only bones are
  // built.
  static const Kit kBare{};
  const Kit& k = kit ? *kit : kBare;
  PlayerBody body;
  Transform* hips = AddBone(kHips, root->transform(), {0, kHipHeight, 0});
  AddLook(hips, k.shirt, PrimitiveType::Capsule, {0, 0.28f, 0}, {0.42f, 0.32f, 0.24f}, k.detail);
  // The head's top comes to 0.95 + 0.72 + 0.12 = 1.79.
  Transform* head = AddBone(kHead, hips, {0, 0.72f, 0});
  AddLook(head, k.skin, PrimitiveType::Sphere, {}, Vector3::one() * 0.24f, k.detail);
  for (auto [path, x] : {std::pair{kLegLeft, 0.11f}, std::pair{kLegRight, -0.11f}}) {
    Transform* leg = AddBone(path, hips, {x, -0.02f, 0});
    // The leg's lower end is at 0.95 - 0.02 - 0.46 - 0.47 = 0, on the ground.
    AddLook(leg, k.shorts, PrimitiveType::Capsule, {0, -0.46f, 0}, {0.16f, 0.47f, 0.16f}, k.detail);
  }
  body.hips = hips;
  body.head = head;
  body.left = AddArm(hips, 1, kArmLeft, kit);
  body.right = AddArm(hips, -1, kArmRight, kit);
  return body;
}
