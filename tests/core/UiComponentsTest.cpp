/*
 * Checks small UI components by building a canvas or a cube in the test engine, feeding it input
 * and looking at callbacks, raycasts, draw items and the log. Input goes through Tap, which needs
 * frames to run before its effect can be read. The coordinate tests call ComponentExtensions
 * directly with points inside and outside the 540 x 960 screen. Tests that need a view into the 3D
 * world place a main camera first.
 */
#include <cmath>

#include "core/ArgumentException.h"
#include "core/utils/ComponentExtensions.h"
#include "core/utils/CubeTouch.h"
#include "core/utils/Touchable.h"
#include "core/utils/VxToggle.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderList.h"
#include "testkit/EngineFixture.h"

namespace {

using Corvane::Game::Extensions::ComponentExtensions;
using engine::Vector3;

class UiComponentsTest : public testkit::EngineTest {
 protected:
  // Looking along +z.
  static void MainCameraAt(Vector3 position) {
    auto* go = engine::GameObject::Create("Camera");
    go->setTag("MainCamera");
    go->AddComponent<engine::Camera>();
    go->transform()->setPosition(position);
  }
  void Tap(engine::Vector2 at) {
    // Press and release get a frame each, so that the engine sees a finished tap and the caller
    // can check its effect as soon as Tap returns.
    engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at, {}});
    Frames(1);
    engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, at, {}});
    Frames(1);
  }
};

struct ToggleParts {
  engine::Toggle* toggle;
  StandardModules::UI::VxToggle* vx;
  // Counted by the callbacks, which hold the struct by reference.
  int on = 0, off = 0;
};

TEST_F(UiComponentsTest, VxToggleRunsTheCallbacksOfTheNewStateOnlyWhileEnabled) {
  auto* go = engine::RectTransform::Create("Sound", engine::Canvas::Create("ui")->transform())->gameObject();
  ToggleParts p{go->AddComponent<engine::Toggle>(), go->AddComponent<StandardModules::UI::VxToggle>()};
  p.vx->onToggledOn.Add([&] { ++p.on; });
  p.vx->onToggledOff.Add([&] { ++p.off; });

  p.toggle->setIsOn(false);
  EXPECT_EQ(p.off, 0) << "not while toggleEnabled is clear";
  p.vx->toggleEnabled = true;
  // The call above left the toggle off, so this is a real change of state and not a repeat of the
  // same value.
  p.toggle->setIsOn(true);
  EXPECT_EQ(p.on, 1);
  EXPECT_TRUE(log.Contains("Calling ToggleOn callbacks for Sound"));
  p.toggle->setIsOn(false);
  EXPECT_EQ(p.off, 1);
  EXPECT_TRUE(log.Contains("Calling ToggleOff callbacks for Sound"));
  // Still 1: switching off must not run the callbacks for on a second time.
  EXPECT_EQ(p.on, 1);
}

TEST_F(UiComponentsTest, VxToggleWithoutAToggleSaysSo) {
  // No frame is run before the check, so the message has to come out of adding the component.
  engine::GameObject::Create("Lonely")->AddComponent<StandardModules::UI::VxToggle>();
  EXPECT_TRUE(log.Contains("VxToggle on Lonely has no toggle"));
}

// Placed on the same object as the Touchable, so a counted click shows that the touch was routed
// to that object.
struct ClickCounter : engine::Behaviour, engine::PointerClickHandler {
  int clicks = 0;
  void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

TEST_F(UiComponentsTest, TouchableTakesTouchesButDrawsNothing) {
  auto* canvas = engine::Canvas::Create("ui");
  auto* rect = engine::RectTransform::Create("Target", canvas->transform());
  rect->setSizeDelta({200, 200});
  auto* touchable = rect->gameObject()->AddComponent<StandardModules::UI::Touchable>();
  // White is opaque, so the zero alpha expected below cannot come from the colour set here.
  touchable->setColor(engine::Color::white());
  auto* counter = rect->gameObject()->AddComponent<ClickCounter>();
  Frames(1);

  // (270, 480) is the centre of the screen and lies on the target; (10, 10) is close to a corner
  // and misses it.
  EXPECT_EQ(engine::EventSystem::RaycastTopmost({270, 480}), touchable);
  EXPECT_EQ(engine::EventSystem::RaycastTopmost({10, 10}), nullptr);
  Tap({270, 480});
  EXPECT_EQ(counter->clicks, 1);

  auto list = engine::UiRenderList::Build();
  ASSERT_EQ(list.canvases.size(), 1u);
  // ASSERT, because items[0] is read next. The Touchable does produce one draw item; it stays
  // invisible through zero alpha, no texture and no text.
  ASSERT_EQ(list.canvases[0].items.size(), 1u);
  const engine::UiDrawItem& item = list.canvases[0].items[0];
  EXPECT_EQ(item.color.a, 0.0f);
  EXPECT_EQ(item.texture, nullptr);
  EXPECT_TRUE(item.text.empty());
}

TEST_F(UiComponentsTest, CubeTouchCopiesItsObjectWhereItIsWhenTapped) {
  MainCameraAt({0, 0, -10});
  auto* cube = engine::GameObject::Create("Cube");
  cube->AddComponent<engine::BoxCollider>();
  cube->AddComponent<Assets::Scripts::CubeTouch>();
  // Off the origin and turned, so that a copy made with a default position or rotation would fail
  // the checks below.
  cube->transform()->setPosition({0, 0.25f, 0});
  cube->transform()->setRotation(engine::Quaternion::Euler(0, 30, 0));
  Frames(1);

  Tap({20, 20});  // beside the cube
  EXPECT_EQ(engine::FindObjectsOfType<Assets::Scripts::CubeTouch>().size(), 1u);
  // The ray through the screen centre runs from (0, 0, -10) along the z axis and passes 0.25 below
  // the cube's centre.
  Tap({270, 480});
  auto cubes = engine::FindObjectsOfType<Assets::Scripts::CubeTouch>();
  ASSERT_EQ(cubes.size(), 2u);
  // The search may return the two in either order, so both are held to the same pose; this also
  // shows that the original has not moved.
  for (auto* c : cubes) {
    EXPECT_NEAR((c->transform()->position() - Vector3{0, 0.25f, 0}).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(engine::Quaternion::Angle(c->transform()->rotation(), cube->transform()->rotation()), 0, 1e-3f);
  }
}

// An overlay canvas covers the 540 x 960 screen in screen pixels.
TEST_F(UiComponentsTest, ClampedKeepsAPointWithinTheCanvasAndDropsDepth) {
  auto* canvas = engine::Canvas::Create("ui");
  struct Case {
    Vector3 in, out;
  };
  // Each axis is clamped on its own: (600, -1) becomes (540, 0), while (100, 200) is inside and
  // loses only its depth of 5.
  const Case cases[] = {{{100, 200, 5}, {100, 200, 0}},
                        {{-30, 200, 0}, {0, 200, 0}},
                        {{600, -1, 0}, {540, 0, 0}},
                        {{540, 2000, 0}, {540, 960, 0}}};
  for (const Case& c : cases) {
    Vector3 got = ComponentExtensions::Clamped(canvas, c.in);
    EXPECT_EQ(got, c.out) << c.in.x << ", " << c.in.y;
  }
  EXPECT_THROW(ComponentExtensions::Clamped(nullptr, {}), ArgumentNullException);
}

TEST_F(UiComponentsTest, WorldPositionProjectsTheClampedPointerOntoTheCanvas) {
  auto* canvas = engine::Canvas::Create("ui");
  engine::PointerEventData e;
  // x = 700 is past the right edge and is clamped to 540; y = 300 is kept.
  e.position = {700, 300};
  // Starts as the opposite of the expected result, so the call itself must set it.
  bool inPlane = false;
  Vector3 p = ComponentExtensions::WorldPosition(e, canvas, inPlane);
  EXPECT_TRUE(inPlane);
  EXPECT_NEAR(p.x, 540, 1e-3f);
  EXPECT_NEAR(p.y, 300, 1e-3f);
  // The overload without the flag reports a miss through the log instead, which must stay quiet
  // here.
  EXPECT_EQ(ComponentExtensions::WorldPosition(e, canvas), (Vector3{540, 300, 0}));
  EXPECT_FALSE(log.Contains("not within the plane"));
}

TEST_F(UiComponentsTest, WorldPositionOnACanvasSeenEdgeOnIsNotInThePlane) {
  MainCameraAt({0, 0, -10});
  auto* canvas = engine::Canvas::Create("world");
  canvas->setRenderMode(engine::RenderMode::WorldSpace);
  canvas->rectTransform()->setSizeDelta({10, 10});
  // Turned sideways: its plane runs through the camera.
  canvas->transform()->setRotation(engine::Quaternion::Euler(0, 90, 0));
  engine::PointerEventData e;
  // The screen centre looks straight along z, and the turned canvas lies in the plane x = 0. The
  // ray runs inside that plane and so has no single point of intersection.
  e.position = {270, 480};
  bool inPlane = true;
  ComponentExtensions::WorldPosition(e, canvas, inPlane);
  EXPECT_FALSE(inPlane);
  // Without the flag, a miss gives the zero vector and a log line with the pointer position.
  EXPECT_EQ(ComponentExtensions::WorldPosition(e, canvas), Vector3{});
  EXPECT_TRUE(log.Contains("(270.0, 480.0) is not within the plane of the canvas!"));
}

}  // namespace
