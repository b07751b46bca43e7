#include "game/scene/KeeperBuilder.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/scene/KeeperControllers.h"
#include "game/scene/PlayerBody.h"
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
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kKeeperZ = -0.5f;
constexpr float kHandRadius = 0.12f;  // a gloved hand, a little larger than the ball

Kit KeeperKit() {
  auto make = [](Color c) {
    auto m = std::make_shared<engine::Material>("Diffuse");
    m->setColor(c);
    return m;
  };
  // A bright shirt that stands out against the net and the pitch; gloves a
  // little larger than the ball.
  return {make({0.95f, 0.75f, 0.1f}), make({0.1f, 0.1f, 0.12f}), make({0.95f, 0.95f, 0.95f}),
          make({0.85f, 0.65f, 0.5f}), 2 * kHandRadius};
}

// A collider that moves with the pose: its own kinematic body, tagged so
// that the ball stops being driven when it hits.
void MakeSolid(Transform* bone) {
  GameObject* go = bone->gameObject();
  go->setTag("Player");
  go->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
  go->AddComponent<GoalKeeperPart>();
}

// The visible keeper's torso and hands are solid.
void MakeKeeperSolid(const PlayerBody& body) {
  auto* torso = body.hips->gameObject()->AddComponent<engine::CapsuleCollider>();
  torso->setRadius(0.2f);
  torso->setHeight(0.75f);
  torso->setCenter({0, 0.3f, 0});
  MakeSolid(body.hips.get());
  for (const ArmSystem* arm : {&body.left, &body.right}) {
    arm->bone3->gameObject()->AddComponent<engine::SphereCollider>()->setRadius(kHandRadius);
    MakeSolid(arm->bone3.get());
  }
}

void SetIKArms(engine::Animator* animator, const PlayerBody& body) {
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
  PlayerBody cloneBody = BuildPlayerBody(clone, nullptr);
  auto* cloneAnimator = clone->AddComponent<engine::Animator>();
  cloneAnimator->setRuntimeAnimatorController(controllers.clone[0]);
  auto* measure = clone->AddComponent<GoalKeeperClone>();
  measure->_pointLeft = cloneBody.left.bone3;
  measure->_pointRight = cloneBody.right.bone3;

  GameObject* keeper = NewRoot("GoalKeeper", refs);
  keeper->setTag("Player");
  Kit kit = KeeperKit();
  PlayerBody body = BuildPlayerBody(keeper, &kit);
  MakeKeeperSolid(body);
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
  gk->_matGK = kit.shirt;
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
