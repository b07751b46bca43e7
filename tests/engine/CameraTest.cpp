/*
 * Checks the camera's conversions between screen, viewport and world, how its shape follows the
 * screen or a render target, which camera counts as main, and rendering with and without a
 * backend. The pixel figures rest on a 540 by 960 screen, so {270, 480} is its centre. A
 * parameterised round trip covers perspective and orthographic views with full and partial
 * viewports. The screen size and the installed backend are reached through static calls, so the
 * order of changes within a test matters.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "testkit/EngineFixture.h"

namespace {

using namespace engine;

class CameraTest : public testkit::EngineTest {
 protected:
  Camera* MakeCamera(const std::string& name, Vector3 at, Vector3 euler) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    go->transform()->setEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
};

// Compares component by component, so a failure shows which axis is off.
void ExpectNear(Vector3 a, Vector3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// One camera set-up for the round trip: projection kind, viewport as fractions of the screen (x,
// y, width, height), and rotation in degrees.
struct View {
  bool orthographic;
  Rect rect;
  Vector3 euler;
};

// CameraTest already brings in GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<View> {};

// A screen point cast as a ray and walked out to some distance projects
// back onto the same pixel, with that distance as its depth.
TEST_P(CameraRoundTrip, ScreenPointToRayAndBack) {
  Camera* cam = MakeCamera("Cam", {1, 1.6f, -5}, GetParam().euler);
  cam->setOrthographic(GetParam().orthographic);
  cam->setRect(GetParam().rect);
  Frames(1);
  // The points are full-screen pixels, not relative to the viewport. For the rect {0.5, 0.25, 0.5,
  // 0.5}, which covers x 270 to 540 and y 240 to 720, the point {10, 900} lies outside, so the
  // conversions must extend past the viewport without clamping.
  for (Vector3 screen : {Vector3{270, 480, 0}, Vector3{10, 900, 0}, Vector3{530, 30, 0}}) {
    Ray ray = cam->ScreenPointToRay(screen);
    Vector3 world = ray.GetPoint(7.5f);
    Vector3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 0.01f);
    EXPECT_NEAR(back.y, screen.y, 0.01f);
    // The depth from the forward projection is fed back in, which makes this the exact inverse of
    // WorldToScreenPoint.
    ExpectNear(cam->ScreenToWorldPoint({screen.x, screen.y, back.z}), world, 1e-3f);
    // The projection matrix agrees with the direct projection.
    Vector3 ndc = cam->projectionMatrix().MultiplyPoint(cam->worldToCameraMatrix().MultiplyPoint(world));
    Vector3 viewport = cam->WorldToViewportPoint(world);
    // The matrix yields coordinates from -1 to 1 and the viewport runs from 0 to 1, hence (n + 1)
    // / 2: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
    EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-3f);
    EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, CameraRoundTrip,
                         ::testing::Values(View{false, {0, 0, 1, 1}, {6, 10, 0}},
                                           View{false, {0.5f, 0.25f, 0.5f, 0.5f}, {0, -30, 5}},
                                           View{true, {0, 0, 1, 1}, {6, 10, 0}},
                                           View{true, {0.1f, 0, 0.8f, 1}, {20, 45, 0}}));

TEST_F(CameraTest, CentreRayLooksForwardFromTheNearPlane) {
  Camera* cam = MakeCamera("Cam", {0, 1, -5}, {0, 0, 0});
  Ray ray = cam->ScreenPointToRay({270, 480, 0});
  // The ray starts on the near plane, 0.3 in front of the camera, and not at the camera: -5 + 0.3
  // = -4.7.
  ExpectNear(ray.origin, {0, 1, -5 + 0.3f}, 1e-4f);
  ExpectNear(ray.direction, {0, 0, 1}, 1e-5f);
  // The top edge of a 60 degree view is 30 degrees up.
  Ray top = cam->ScreenPointToRay({270, 960, 0});
  EXPECT_NEAR(Vector3::Angle(top.direction, Vector3::forward()), 30, 1e-3f);
  EXPECT_GT(top.direction.y, 0);
}

TEST_F(CameraTest, AspectFollowsTheScreenOrTheTarget) {
  Camera* cam = MakeCamera("Cam", {}, {});
  EXPECT_NEAR(cam->aspect(), 540.0f / 960.0f, 1e-6f);
  Application::Facts().screenWidth = 1920;
  Application::Facts().screenHeight = 1080;
  EXPECT_NEAR(cam->aspect(), 1920.0f / 1080.0f, 1e-6f);
  cam->setRect({0, 0, 0.5f, 1});
  // The viewport covers half the width: 1920 * 0.5 = 960 pixels.
  EXPECT_EQ(cam->pixelWidth(), 960);
  cam->setTargetTexture(std::make_shared<RenderTexture>(150, 150, 16));
  // With a target set, the pixel size comes from the texture and no longer from the screen: half
  // of 150 is 75, by the full 150. That is also why the aspect after the reset is 75 / 150 = 0.5.
  EXPECT_EQ(cam->pixelRect(), (Rect{0, 0, 75, 150}));
  // An explicit aspect wins over the computed one until ResetAspect.
  cam->setAspect(2);
  EXPECT_EQ(cam->aspect(), 2);
  cam->ResetAspect();
  EXPECT_NEAR(cam->aspect(), 0.5f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  Camera* other = MakeCamera("Other", {}, {});
  // An enabled camera without the tag is not enough to be main.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* main = MakeCamera("Main", {}, {});
  main->gameObject()->setTag("MainCamera");
  Frames(1);
  EXPECT_EQ(Camera::main(), main);
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->setEnabled(true);
  main->setDepth(-1);
  other->setDepth(3);
  // The list is ordered by depth, lowest first: main at -1 comes before other at 3 although it was
  // created later.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, other}));
  Object::Destroy(main->gameObject());
  // Destroy takes effect as the frame runs, so the checks for the removed camera come after it.
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{other});
}

TEST_F(CameraTest, RenderTargetReadsBackBlankWithoutARenderer) {
  Camera* cam = MakeCamera("Cam", {}, {});
  auto target = std::make_shared<RenderTexture>(150, 150, 16);
  cam->setTargetTexture(target);
  // The blank result below depends on no backend being installed, so a backend left over from
  // another test would stop this one here.
  ASSERT_EQ(RenderBackend::Current(), nullptr);
  cam->Render();
  EXPECT_TRUE(target->IsCreated());
  auto image = target->ReadPixels();
  ASSERT_EQ(image->width(), 150);
  ASSERT_EQ(image->height(), 150);
  // Four bytes a pixel, all zero: 150 * 150 * 4 = 90000 bytes.
  EXPECT_EQ(image->pixels(), std::vector<uint8_t>(150 * 150 * 4, 0));
  target->Release();
  EXPECT_FALSE(target->IsCreated());
  // Handed over as a texture: the same picture, and the target released.
  cam->Render();
  auto handed = target->ReleaseIntoTexture();
  EXPECT_EQ(handed->width(), 150);
  EXPECT_EQ(handed->pixels(), image->pixels());
  EXPECT_FALSE(target->IsCreated());
}

TEST_F(CameraTest, InstalledRendererFillsTheTarget) {
  struct Fill : RenderBackend {
    void RenderCamera(Camera& c) override {
      // Writing 200 to each byte makes the four channels of a pixel equal, so the check does not
      // depend on channel order.
      for (uint8_t& b : c.targetTexture()->mutablePixels()) b = 200;
    }
  };
  RenderBackend::Install(std::make_shared<Fill>());
  Camera* cam = MakeCamera("Cam", {}, {});
  cam->setTargetTexture(std::make_shared<RenderTexture>(4, 2));
  cam->Render();
  // {3, 1} is the last pixel of a 4 by 2 target, so the fill has to have reached the end of the
  // buffer.
  EXPECT_EQ(cam->targetTexture()->ReadPixels()->GetPixel(3, 1), Color::FromBytes(200, 200, 200, 200));
  // The backend is shared state; leaving this one installed would break tests that expect none.
  RenderBackend::Install(nullptr);
}

}  // namespace
