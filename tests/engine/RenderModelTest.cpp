/*
 * Checks what the renderer works from, without comparing any drawn pixels: materials, renderer
 * bounds, the camera's draw order, trails, debug lines and the built-in meshes. The fixture tests
 * build objects with CreatePrimitive or GameObject::Create and step time with Frames or Seconds,
 * because trails and debug lines age as frames pass. The mesh tests need no scene and read the
 * vertex data directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/TrailRenderer.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace engine;
using RenderModelTest = testkit::EngineTest;

TEST(Material, KnownShadersDeclareTheirProperties) {
  Material diffuse("Diffuse");
  EXPECT_TRUE(diffuse.HasProperty("_Color"));
  EXPECT_FALSE(diffuse.HasProperty("_TintColor"));
  EXPECT_FALSE(diffuse.transparent());
  Material additive("Particles/Additive");
  EXPECT_TRUE(additive.HasProperty("_TintColor"));
  EXPECT_FALSE(additive.HasProperty("_Color"));
  additive.SetColor("_TintColor", {1, 1, 1, 0.5f});
  EXPECT_EQ(additive.GetColor("_TintColor").a, 0.5f);

  // The colour is set before the shader changes, to show that the value stays with the material.
  // The new shader also moves it to the transparent queue, 3000.
  diffuse.setColor({1, 0, 0, 0.4f});
  diffuse.setShader("Transparent/Diffuse");
  EXPECT_TRUE(diffuse.transparent());
  EXPECT_EQ(diffuse.renderQueue(), 3000);
  EXPECT_EQ(diffuse.GetColor("_Color"), Color(1, 0, 0, 0.4f));

  Material custom("Custom/Glow");
  // A shader the engine does not know declares nothing, so a property exists only once it has been
  // set.
  EXPECT_FALSE(custom.HasProperty("_Power"));
  custom.SetFloat("_Power", 2);
  EXPECT_TRUE(custom.HasProperty("_Power"));
  EXPECT_EQ(custom.GetFloat("_Power"), 2);
}

TEST_F(RenderModelTest, OwnMaterialLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>("Diffuse");
  shared->name = "Keeper";
  GameObject* a = CreatePrimitive(PrimitiveType::Cube, "A");
  GameObject* b = CreatePrimitive(PrimitiveType::Cube, "B");
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  // The same material fills both slots, so the test can tell a copy of one slot from a copy of all
  // of them.
  ra->setSharedMaterials({shared, shared});
  rb->setSharedMaterial(shared);

  // The first call to material() puts a private copy in slot 0 and later calls return that copy.
  // Slot 1 and the other renderer keep the shared one.
  auto own = ra->material();
  own->setColor({1, 1, 1, 0.4f});
  EXPECT_EQ(ra->material(), own);  // made once
  EXPECT_EQ(own->name, "Keeper (Instance)");
  EXPECT_EQ(shared->color().a, 1.0f);
  EXPECT_EQ(rb->sharedMaterial(), shared);
  EXPECT_EQ(ra->sharedMaterials()[1], shared);

  // materials() goes further and makes every slot private, so changing the shader in slot 1 no
  // longer reaches the shared material.
  const auto& all = ra->materials();
  EXPECT_NE(all[1], shared);
  all[1]->setShader("Transparent/Diffuse");
  EXPECT_EQ(shared->shader(), "Diffuse");
}

TEST_F(RenderModelTest, RendererBoundsContainPointsOfTheVolume) {
  GameObject* area = CreatePrimitive(PrimitiveType::Cube, "AreaTop");
  area->transform()->setPosition({0, 2.2f, 0.5f});
  area->transform()->setLocalScale({7, 0.4f, 1});
  Renderer* r = area->GetComponent<Renderer>();
  ASSERT_NE(r, nullptr);
  // A unit cube scaled to 7 x 0.4 x 1 about (0, 2.2, 0.5) spans x -3.5 to 3.5, y 2.0 to 2.4 and z
  // 0 to 1. The points below lie inside, on the faces, under the box and behind it.
  Bounds b = r->bounds();
  EXPECT_TRUE(b.Contains({3.4f, 2.2f, 0.5f}));
  EXPECT_TRUE(b.Contains({-3.5f, 2.0f, 0.0f}));  // on the faces
  EXPECT_FALSE(b.Contains({0, 1.9f, 0.5f}));
  EXPECT_FALSE(b.Contains({0, 2.2f, 1.1f}));

  // Turned a quarter about y, the box's width lies along z.
  area->transform()->setEulerAngles({0, 90, 0});
  Bounds turned = r->bounds();
  EXPECT_NEAR(turned.size().z, 7, 1e-4f);
  EXPECT_NEAR(turned.size().x, 1, 1e-4f);
  // Disabled renderers still have bounds: hidden volumes work.
  r->setEnabled(false);
  // After the turn the box reaches from z -3 to 4, so z 3 is inside now, though it was outside
  // before.
  EXPECT_TRUE(r->bounds().Contains({0, 2.2f, 3}));
}

TEST_F(RenderModelTest, CameraDrawsOpaqueThenTransparentFarFirst) {
  GameObject* camObj = GameObject::Create("Cam");
  auto* cam = camObj->AddComponent<Camera>();
  camObj->transform()->setPosition({0, 0, -10});
  auto make = [](const char* name, float z, const char* shader) {
    GameObject* go = CreatePrimitive(PrimitiveType::Sphere, name);
    go->transform()->setPosition({0, 0, z});
    go->GetComponent<Renderer>()->setSharedMaterial(std::make_shared<Material>(shader));
    return go->GetComponent<Renderer>();
  };
  // From the camera at z -10 the three expected objects are 10, 15 and 18 away. The opaque wall
  // comes first although it is not the nearest, then the glass from far to near, so that nearer
  // glass blends over what is behind it.
  Renderer* nearGlass = make("NearGlass", 0, "Transparent/Diffuse");
  Renderer* wall = make("Wall", 5, "Diffuse");
  Renderer* farGlass = make("FarGlass", 8, "Transparent/Diffuse");
  Renderer* hidden = make("Hidden", 1, "Diffuse");
  Renderer* ui = make("Ui", 1, "Diffuse");
  ui->gameObject()->setLayer(5);
  cam->setCullingMask(~(1 << 5));
  Frames(1);
  hidden->setEnabled(false);
  EXPECT_EQ(Renderer::VisibleTo(*cam), (std::vector<Renderer*>{wall, farGlass, nearGlass}));
}

TEST_F(RenderModelTest, TrailKeepsPointsForItsTime) {
  GameObject* ball = GameObject::Create("Ball");
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->setTime(1);
  for (int i = 0; i < 30; ++i) {
    ball->transform()->setPosition({0, 0, i * 0.2f});
    Frames(1, 0.1f);
  }
  // Ten frames of 0.1 s live for 1 s.
  EXPECT_EQ(trail->positionCount(), 10);
  // Points run from oldest to newest, so index 9 is the last frame's place. The ten that remain
  // come from frames 20 to 29, nine gaps of 0.2, which gives bounds 1.8 long.
  EXPECT_NEAR(trail->GetPosition(9).z, 29 * 0.2f, 1e-4f);
  EXPECT_NEAR(trail->bounds().size().z, 9 * 0.2f, 1e-4f);

  // A frame has to pass while the time is 0, so that the old points are dropped before the trail
  // is switched on again. The next frame then starts with a single point at the new place.
  trail->setTime(0);  // placement: no streak across the pitch
  ball->transform()->setPosition({5, 0, -20});
  Frames(1, 0.1f);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->setTime(1);
  Frames(1, 0.1f);
  EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(RenderModelTest, DebugLinesLastTheirDuration) {
  DebugLines::Clear();
  Frames(1);
  // A line given no duration lasts for the current frame only, while the ray asks for one second.
  // DrawRay takes a direction rather than an end point; from the origin the two are the same.
  Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red());
  Debug::DrawRay({0, 0, 0}, {0, 2, 0}, Color::green(), 1.0f);
  ASSERT_EQ(DebugLines::Current().size(), 2u);
  EXPECT_EQ(DebugLines::Current()[1].end, Vector3(0, 2, 0));
  Frames(1);
  ASSERT_EQ(DebugLines::Current().size(), 1u);
  EXPECT_EQ(DebugLines::Current()[0].color, Color::green());
  Seconds(1.1f);
  EXPECT_TRUE(DebugLines::Current().empty());
}

TEST(BuiltinMesh, EveryTriangleFacesOutward) {
  for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                          PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
    auto m = Mesh::Builtin(t);
    ASSERT_EQ(m->vertices.size(), m->normals.size()) << m->name;
    ASSERT_EQ(m->vertices.size(), m->uv.size()) << m->name;
    ASSERT_EQ(m->triangles.size() % 3, 0u) << m->name;
    for (size_t i = 0; i < m->triangles.size(); i += 3) {
      uint32_t a = m->triangles[i], b = m->triangles[i + 1], c = m->triangles[i + 2];
      // The indices are checked before they are used to read vertices. ASSERT ends the test here,
      // where EXPECT would go on and read past the array.
      ASSERT_LT(std::max({a, b, c}), m->vertices.size());
      // The cross product of two edges gives the side the winding faces. It must agree with the
      // summed vertex normals; swapping b and c in one triangle would turn its sign and fail.
      Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
      Vector3 n = m->normals[a] + m->normals[b] + m->normals[c];
      if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
      ASSERT_GT(Vector3::Dot(face, n), 0) << m->name << " triangle " << i / 3;
    }
  }
  EXPECT_EQ(Mesh::Builtin(PrimitiveType::Cube)->bounds().size(), Vector3::one());
  EXPECT_NEAR(Mesh::Builtin(PrimitiveType::Sphere)->bounds().size().y, 1, 1e-5f);
  EXPECT_NEAR(Mesh::Builtin(PrimitiveType::Capsule)->bounds().size().y, 2, 1e-5f);
  EXPECT_NEAR(Mesh::Builtin(PrimitiveType::Cylinder)->bounds().size().y, 2, 1e-5f);
  EXPECT_NEAR(Mesh::Builtin(PrimitiveType::Plane)->bounds().size().x, 10, 1e-5f);
  EXPECT_EQ(Mesh::Builtin(PrimitiveType::Quad)->normals[0], Vector3::back());
}

// A picture stands upright on the faces it is seen from: its x to the
// viewer's right, its y up (the plane: x along +x, y along +z).
TEST(BuiltinMesh, PicturesStandUprightOnTheFlatFaces) {
  // One flat face to look at: its normal, and the directions in which the picture's x and y must
  // grow across it.
  struct Case {
    PrimitiveType type;
    Vector3 normal, right, up;
  };
  for (Case c : {Case{PrimitiveType::Quad, Vector3::back(), Vector3::right(), Vector3::up()},
                 Case{PrimitiveType::Cube, Vector3::back(), Vector3::right(), Vector3::up()},
                 Case{PrimitiveType::Cube, Vector3::forward(), Vector3::left(), Vector3::up()},
                 Case{PrimitiveType::Plane, Vector3::up(), Vector3::right(), Vector3::forward()}}) {
    auto m = Mesh::Builtin(c.type);
    SCOPED_TRACE(m->name);
    int seen = 0;
    for (size_t i = 0; i < m->vertices.size(); ++i) {
      // A cube has vertices on six faces, so those whose normal points elsewhere are skipped.
      if ((m->normals[i] - c.normal).sqrMagnitude() > 1e-6f) continue;
      ++seen;
      Vector3 p = m->vertices[i] - m->bounds().center;
      // The direction may be negative, as left() is for the cube's forward face, so the absolute
      // value is taken to keep the half-width positive.
      float extentRight = std::fabs(Vector3::Dot(m->bounds().extents, c.right));
      float extentUp = std::fabs(Vector3::Dot(m->bounds().extents, c.up));
      // Maps the distance from the centre to 0..1. On the plane, 10 wide, a vertex at x -5 gives
      // 0.5 - 5 / 10 = 0 and one at x 5 gives 1.
      EXPECT_NEAR(m->uv[i].x, 0.5f + Vector3::Dot(p, c.right) / (2 * extentRight), 1e-5f);
      EXPECT_NEAR(m->uv[i].y, 0.5f + Vector3::Dot(p, c.up) / (2 * extentUp), 1e-5f);
    }
    // Without this a mesh with no vertex on the wanted face would pass unchecked.
    EXPECT_GE(seen, 4);
  }
}

TEST_F(RenderModelTest, PrimitivesCollideLikeTheirShape) {
  GameObject* sphere = CreatePrimitive(PrimitiveType::Sphere);
  sphere->transform()->setPosition({0, 0, 5});
  EXPECT_EQ(sphere->name(), "Sphere");
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  // The sphere is 1 across, so its near side is at 5 - 0.5 = 4.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_EQ(CreatePrimitive(PrimitiveType::Quad)->GetComponent<Collider>(), nullptr);
}

}  // namespace
