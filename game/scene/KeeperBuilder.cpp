#include "game/scene/KeeperBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/scene/KeeperControllers.h"
#include "game/scene/KeeperPose.h"
#include "game/shooting/GoalKeeper.h"
#include "game/shooting/GoalKeeperClone.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/GoalKeeperPart.h"
#include "game/shooting/GoalKeeperRecord.h"
#include "game/shooting/GoalKeeperRootMotion.h"

using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Keyframe;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kKeeperZ = -0.5f;
constexpr float kHandRadius = 0.12f;  // a gloved hand, a little larger than the ball

struct Skin {
  std::shared_ptr<engine::Material> shirt, shorts, gloves, face;
};

Skin KeeperSkin() {
  auto make = [](Color c) {
    auto m = std::make_shared<engine::Material>("Diffuse");
    m->setColor(c);
    return m;
  };
  // A bright shirt that stands out against the net and the pitch.
  return {make({0.95f, 0.75f, 0.1f}), make({0.1f, 0.1f, 0.12f}), make({0.95f, 0.95f, 0.95f}),
          make({0.85f, 0.65f, 0.5f})};
}

// The mesh of one bone, offset from its joint; none for the hidden copy.
void AddLook(Transform* bone, const Skin* skin, PrimitiveType type, const std::shared_ptr<engine::Material>& material,
             Vector3 offset, Vector3 scale) {
  if (!skin) return;
  GameObject* look = GameObject::Create(bone->gameObject()->name() + " Mesh");
  look->transform()->SetParent(bone, false);
  look->transform()->setLocalPosition(offset);
  look->transform()->setLocalScale(scale);
  look->AddComponent<engine::MeshFilter>()->setSharedMesh(engine::Mesh::Builtin(type));
  look->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
}

// Named by the last part of its path under the keeper.
Transform* AddBone(const std::string& path, Transform* parent, Vector3 at) {
  GameObject* go = GameObject::Create(path.substr(path.rfind('/') + 1));
  go->transform()->SetParent(parent, false);
  go->transform()->setLocalPosition(at);
  return go->transform();
}

// A collider that moves with the pose: its own kinematic body, tagged so
// that the ball stops being driven when it hits.
void MakeSolid(Transform* bone) {
  GameObject* go = bone->gameObject();
  go->setTag("Player");
  go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
  go->AddComponent<GoalKeeperPart>();
}

ArmSystem AddArm(Transform* hips, float side, const char* const names[3], const Skin* skin, bool solid) {
  using namespace KeeperPose;
  Transform* upper = AddBone(names[0], hips, {side * kShoulderX, kShoulderY, 0});
  Transform* lower = AddBone(names[1], upper, {0, -kUpperArm, 0});
  Transform* hand = AddBone(names[2], lower, {0, -kForearm, 0});
  if (skin) {
    AddLook(upper, skin, PrimitiveType::Capsule, skin->shirt, {0, -kUpperArm / 2, 0}, {0.11f, kUpperArm / 2, 0.11f});
    AddLook(lower, skin, PrimitiveType::Capsule, skin->shirt, {0, -kForearm / 2, 0}, {0.1f, kForearm / 2, 0.1f});
    AddLook(hand, skin, PrimitiveType::Sphere, skin->gloves, {}, Vector3::one() * (2 * kHandRadius));
  }
  if (solid) {
    hand->gameObject()->AddComponent<engine::SphereCollider>()->setRadius(kHandRadius);
    MakeSolid(hand);
  }
  return {upper, lower, hand};
}

struct Body {
  ArmSystem left, right;
};

// Hips carry the torso, head, legs and both arms; a visible keeper also
// gets meshes and colliders.
Body BuildBody(GameObject* root, const Skin* skin) {
  using namespace KeeperPose;
  Transform* hips = AddBone("Hips", root->transform(), {0, kHipHeight, 0});
  AddLook(hips, skin, PrimitiveType::Capsule, skin ? skin->shirt : nullptr, {0, 0.28f, 0}, {0.42f, 0.32f, 0.24f});
  Transform* head = AddBone("Head", hips, {0, 0.72f, 0});
  AddLook(head, skin, PrimitiveType::Sphere, skin ? skin->face : nullptr, {}, Vector3::one() * 0.24f);
  for (auto [name, x] : {std::pair{"LegLeft", 0.11f}, std::pair{"LegRight", -0.11f}}) {
    Transform* leg = AddBone(name, hips, {x, -0.02f, 0});
    AddLook(leg, skin, PrimitiveType::Capsule, skin ? skin->shorts : nullptr, {0, -0.46f, 0}, {0.16f, 0.47f, 0.16f});
  }
  if (skin) {
    // The torso from hips to shoulders.
    auto* torso = hips->gameObject()->AddComponent<engine::CapsuleCollider>();
    torso->setRadius(0.2f);
    torso->setHeight(0.75f);
    torso->setCenter({0, 0.3f, 0});
    MakeSolid(hips);
  }
  // The keeper's left is +x: it faces the ball at negative z.
  return {AddArm(hips, 1, kArmLeft, skin, skin != nullptr), AddArm(hips, -1, kArmRight, skin, skin != nullptr)};
}

void SetIKArms(engine::Animator* animator, const Body& body) {
  animator->SetIKBones(engine::AvatarIKGoal::LeftHand, body.left.bone1.get(), body.left.bone2.get(),
                       body.left.bone3.get());
  animator->SetIKBones(engine::AvatarIKGoal::RightHand, body.right.bone1.get(), body.right.bone2.get(),
                       body.right.bone3.get());
}

GameObject* NewRoot(const char* name, const KeeperSceneRefs& refs) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(refs.parent.get(), false);
  go->transform()->setPosition({0, 0, kKeeperZ});
  return go;
}

}  // namespace

KeeperRig BuildKeeper(const KeeperSceneRefs& refs) {
  KeeperControllers controllers = KeeperControllers::ByLevel();

  // The copy stands where the keeper starts; it only measures, so it has
  // neither meshes nor colliders.
  GameObject* clone = NewRoot("GoalKeeperClone", refs);
  Body cloneBody = BuildBody(clone, nullptr);
  auto* cloneAnimator = clone->AddComponent<engine::Animator>();
  cloneAnimator->setRuntimeAnimatorController(controllers.clone[0]);
  auto* measure = clone->AddComponent<GoalKeeperClone>();
  measure->_pointLeft = cloneBody.left.bone3;
  measure->_pointRight = cloneBody.right.bone3;

  GameObject* keeper = NewRoot("GoalKeeper", refs);
  keeper->setTag("Player");
  Skin skin = KeeperSkin();
  Body body = BuildBody(keeper, &skin);
  keeper->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
  auto* animator = keeper->AddComponent<engine::Animator>();
  animator->setRuntimeAnimatorController(controllers.keeper[0]);
  SetIKArms(animator, body);

  auto* gk = keeper->AddComponent<GoalKeeper>();
  gk->_ball = refs.ball;
  gk->_ballTarget = refs.ballTarget;
  gk->_endPoint = refs.endPoint;
  gk->_poleLeft = refs.poleLeft;
  gk->_poleRight = refs.poleRight;
  gk->_animatorSave = cloneAnimator;
  gk->_matGK = skin.shirt;
  gk->armLeft = body.left;
  gk->armRight = body.right;
  // No guidance as the dive starts, full through the reach, let go on landing.
  gk->freeHitWeight = AnimationCurve({{0, 0}, {0.35f, 1}, {1.2f, 1}, {2, 0}});
  // Hands reach for the ball over its last 3 m, not at all beyond 9 m.
  gk->distanceWeight = AnimationCurve({{0, 1}, {3, 1}, {9, 0}});
  gk->distanceWeight1 = gk->distanceWeight;

  auto* fly = keeper->AddComponent<GoalKeeperHorizontalFly>();
  // The slide is done by 80% of the save, easing in and out.
  fly->_curve = AnimationCurve::EaseInOut(0, 0, 0.8f, 1);
  // The keeper commits to its first read: a late curl beats it.
  fly->_superGoalKeeper = false;
  keeper->AddComponent<GoalKeeperRootMotion>();

  auto* record = keeper->AddComponent<GoalKeeperRecord>();
  record->armLeft = body.left;
  record->armRight = body.right;

  auto* levels = keeper->AddComponent<GoalKeeperLevel>();
  levels->_animatorControllers = controllers.keeper;
  levels->_animatorControllerClones = controllers.clone;
  levels->_animator = animator;
  levels->_animatorClone = cloneAnimator;
  return {keeper, clone};
}
