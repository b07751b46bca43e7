/*
 * Checks matrix building, inversion and projection against values worked out another way, within
 * small float tolerances.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(Matrix4x4, TrsAndItsInverseUndoEachOther) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 40, -20), {2, 0.5f, 3});
  Matrix4x4 id = m * m.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  Vector3 p{0.3f, -1, 2};
  Vector3 world = m.MultiplyPoint3x4(p);
  Vector3 expected = Vector3{1, 2, 3} + Quaternion::Euler(10, 40, -20) * Vector3::Scale(p, {2, 0.5f, 3});
  EXPECT_NEAR(world.x, expected.x, 1e-5f);
  EXPECT_NEAR(world.y, expected.y, 1e-5f);
  EXPECT_NEAR(world.z, expected.z, 1e-5f);
  // A zero scale on x cannot be undone, so the inverse is expected to be a default-constructed
  // matrix.
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4{});  // singular
}

TEST(Matrix4x4, PerspectiveMapsTheNearAndFarPlanes) {
  Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
  // The view looks down negative z: the near plane at -0.3 maps to depth -1 and the far plane at
  // -1000 to 1.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000}).z, 1, 1e-4f);
  EXPECT_NEAR(p.transpose().transpose()(3, 2), -1, 0);
}

}  // namespace
