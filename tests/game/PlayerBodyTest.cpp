/*
 * Checks the player figure by measuring its meshes instead of comparing single vertices. LookOf
 * reduces everything under a root to a triangle count and a world-space box, so a body can be
 * compared with itself before and after baking, or with one of another detail level. Bodies come
 * from BuildPlayerBody with a kit of materials, and a null kit gives bones without meshes.
 */
#include "game/scene/PlayerBody.h"

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "testkit/EngineFixture.h"

namespace {

class PlayerBodyTest : public testkit::EngineTest {
 protected:
  static Kit MakeKit(engine::MeshDetail detail) {
    // Each call makes a new material, so the four are distinct objects and two kits share none;
    // baking is checked by material identity.
    auto make = [](engine::Color c) {
      auto m = std::make_shared<engine::Material>();
      m->setColor(c);
      return m;
    };
    return {make({1, 0, 0}), make({0, 0, 1}), make({1, 1, 1}), make({0.8f, 0.6f, 0.5f}), 0.2f, detail};
  }
  // The drawn triangles and the box around their corners in the world.
  struct Look {
    // The box starts inside out, so the first vertex replaces both corners. A root without meshes
    // keeps min above max and zero triangles.
    engine::Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    size_t triangles = 0;
  };
  static Look LookOf(engine::GameObject* root) {
    Look out;
    for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const engine::Mesh& mesh = *r->gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh();
      engine::Transform* t = r->transform();
      // Parts have their own local spaces; the world matrix brings their vertices into one space
      // before they are compared.
      const auto m = engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
      for (engine::Vector3 v : mesh.vertices) {
        engine::Vector3 w = m.MultiplyPoint3x4(v);
        out.min = engine::Vector3::Min(out.min, w);
        out.max = engine::Vector3::Max(out.max, w);
      }
      // Three indices make a triangle, so 36 indices add 12.
      out.triangles += mesh.triangles.size() / 3;
    }
    return out;
  }
};

// Baking a posed, placed body keeps its shape where it stands: the same
// triangles in the same space, one renderer per material, bones kept.
TEST_F(PlayerBodyTest, BakedLooksKeepTheShapeWithOneRendererPerMaterial) {
  for (engine::MeshDetail detail : {engine::MeshDetail::Full, engine::MeshDetail::Low}) {
    SCOPED_TRACE(detail == engine::MeshDetail::Low ? "low" : "full");
    Kit kit = MakeKit(detail);
    engine::GameObject* root = engine::GameObject::Create("Player");
    // Position and rotation are both non-zero, so a bake that confuses root space with world space
    // would move the box.
    root->transform()->setPosition({3, 0, -7});
    root->transform()->setRotation(engine::Quaternion::Euler(0, 30, 0));
    PlayerBody body = BuildPlayerBody(root, &kit);
    // Bending a bone makes the pose matter: meshes baked in the rest pose could give a different
    // box.
    body.left.bone1->setLocalRotation(engine::Quaternion::Euler(40, 0, 20));
    Look before = LookOf(root);
    auto looks = BakeLooks(root);
    Look after = LookOf(root);
    ASSERT_EQ(looks.size(), 4u) << "shirt, skin, shorts, hands";
    EXPECT_EQ(looks[0]->sharedMaterial(), kit.shirt) << "in the order the materials first appear";
    EXPECT_EQ(after.triangles, before.triangles);
    // The baked vertices reach the world by another route, so the corners are compared with a
    // small tolerance for rounding.
    EXPECT_NEAR((after.min - before.min).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((after.max - before.max).magnitude(), 0, 1e-4f);
    EXPECT_NE(root->transform()->Find("Hips/ArmLeft1/ArmLeft2/ArmLeft3"), nullptr);
    engine::Object::DestroyImmediate(root);
  }
}

// Low detail draws a small part with a fraction of the triangles.
TEST_F(PlayerBodyTest, LowDetailBodiesAreCheaper) {
  Kit full = MakeKit(engine::MeshDetail::Full), low = MakeKit(engine::MeshDetail::Low);
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  BuildPlayerBody(a, &full);
  BuildPlayerBody(b, &low);
  // Low detail must stay under a quarter: against 1000 full triangles, 249 pass and 250 do not.
  EXPECT_LT(LookOf(b).triangles * 4, LookOf(a).triangles);
  // An unbaked body has ten renderers, against the four looks that baking leaves.
  EXPECT_EQ(a->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 10u);
  engine::GameObject* bones = engine::GameObject::Create("Bones");
  BuildPlayerBody(bones, nullptr);
  EXPECT_EQ(bones->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 0u) << "no kit, no meshes";
}

}  // namespace
