/*
 * Assembles the playable scene in code: each builder creates its objects and writes references
 * straight into the public fields of the components that need them. BuildMainWorld runs the
 * builders in order of dependency: the goal yields posts and an end point, the ball yields its
 * shooting component and target marker, and the keeper and wall are then built from these. The
 * goal plane is z = 0, with the kick coming from negative z and the net, flag, stands and back
 * camera on the positive side. RegisterMainScene wraps this in a scene callback that adds the
 * game's screens afterwards.
 */
#include "game/scene/MainWorld.h"

#include "engine/Scene.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Cloth.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/replay/LowSpecMode.h"
#include "game/scene/KeeperBuilder.h"
#include "game/scene/PlayerBody.h"
#include "game/scene/SceneParts.h"
#include "game/shooting/AutoResetAfterShootFinish.h"
#include "game/shooting/BallTarget.h"
#include "game/shooting/CameraManager.h"
#include "game/shooting/GoalDetermine.h"
#include "game/shooting/GoalKeeperLevel.h"
#include "game/shooting/Pole.h"
#include "game/shooting/ShootAI.h"
#include "game/shooting/SlowMotion.h"
#include "game/shooting/SmoothLookAt.h"
#include "game/shooting/SwitchCamera.h"
#include "game/shooting/Wall.h"
#include "game/sound/SimpleSoundLogic.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GameUiBuilder.h"

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using sceneparts::Block;
using sceneparts::Empty;
using sceneparts::MakeMaterial;

namespace {

// The goal mouth, centred on the origin.
constexpr float kPostX = 3.66f;
constexpr float kBarY = 2.44f;
constexpr float kPostThickness = 0.1f;
// Also sets how far back the score volumes and PointBack reach, so net and scoring stay in step
// when it changes.
constexpr float kNetDepth = 1.8f;

// What BuildGoal hands on. The two posts and endPoint go to later builders; the other points are
// copied into GoalDetermine before it returns.
struct Goal {
  engine::Ref<engine::Transform> poleLeft, poleRight, pointLeft, pointRight, pointUp, pointDown, pointBack, endPoint;
};

// The renderer is switched off rather than the object, so that the component is still there to be
// asked for its bounds.
GameObject* ScoreArea(const char* name, engine::Transform* parent, Vector3 centre, Vector3 size) {
  // Invisible: only the bounds of its renderer are read.
  GameObject* a = Block(PrimitiveType::Cube, name, parent, centre, size, nullptr, false);
  a->GetComponent<engine::Renderer>()->setEnabled(false);
  return a;
}

// Starts hidden, to be shown through the renderer that BuildGoal stores in GoalDetermine. A
// material is made for every highlight, so a colour change on one does not show on the others.
GameObject* Highlight(const char* name, engine::Transform* parent, Vector3 centre, Vector3 size) {
  auto m = MakeMaterial({1, 0.85f, 0.2f, 1}, "Transparent/Diffuse");
  m->SetColor("_TintColor", {1, 0.85f, 0.2f, 50.0f / 255});
  GameObject* h = Block(PrimitiveType::Quad, name, parent, centre, size, m, false);
  h->GetComponent<engine::Renderer>()->setEnabled(false);
  return h;
}

// Builds the goal and fills in the fields of `decision`, which must already exist.
Goal BuildGoal(GoalDetermine* decision) {
  Goal g;
  GameObject* root = Empty("Goal", nullptr);
  auto white = MakeMaterial({0.96f, 0.96f, 0.96f});
  auto net = MakeMaterial({1, 1, 1, 0.35f}, "Transparent/Diffuse");
  engine::PhysicMaterial postBounce;
  postBounce.bounciness = 0.6f;

  // Centred at half the bar's height, a post stands on y = 0 and ends at the bar's centre line.
  // `side` tells the Pole component which post it is on.
  auto post = [&](const char* name, float x, Area side) {
    GameObject* p = Block(PrimitiveType::Cube, name, root->transform(), {x, kBarY / 2, 0},
                          {kPostThickness, kBarY, kPostThickness}, white);
    p->setTag("Obstacle");
    p->GetComponent<engine::Collider>()->setMaterial(postBounce);
    p->AddComponent<Pole>()->_myPole = side;
    return p;
  };
  g.poleLeft = post("PostLeft", -kPostX, Area::CornerLeft)->transform();
  g.poleRight = post("PostRight", kPostX, Area::CornerRight)->transform();
  // Longer than the distance between the posts by one thickness (7.42), so that it ends flush with
  // their outer faces and leaves no notch at the corners.
  GameObject* bar = Block(PrimitiveType::Cube, "Bar", root->transform(), {0, kBarY, 0},
                          {2 * kPostX + kPostThickness, kPostThickness, kPostThickness}, white);
  bar->setTag("Obstacle");
  bar->GetComponent<engine::Collider>()->setMaterial(postBounce);

  // The net: back, sides and roof, thin boxes the ball cannot pass.
  auto netPart = [&](const char* name, Vector3 pos, Vector3 size) {
    Block(PrimitiveType::Cube, name, root->transform(), pos, size, net)->setTag("Net");
  };
  netPart("NetBack", {0, kBarY / 2, kNetDepth}, {2 * kPostX, kBarY, 0.1f});
  // The sides and the roof are moved out by half their 0.1 thickness, so their inner faces lie
  // exactly at kPostX and kBarY. The back is centred on kNetDepth instead, which puts its front
  // face at 1.75.
  netPart("NetLeft", {-kPostX - 0.05f, kBarY / 2, kNetDepth / 2}, {0.1f, kBarY, kNetDepth});
  netPart("NetRight", {kPostX + 0.05f, kBarY / 2, kNetDepth / 2}, {0.1f, kBarY, kNetDepth});
  netPart("NetRoof", {0, kBarY + 0.05f, kNetDepth / 2}, {2 * kPostX, 0.1f, kNetDepth});

  // Markers of the goal box (inside the posts, under the bar, up to the net).
  g.pointLeft = Empty("PointLeft", root->transform(), {-kPostX + kPostThickness / 2, 0, 0})->transform();
  g.pointRight = Empty("PointRight", root->transform(), {kPostX - kPostThickness / 2, 0, 0})->transform();
  g.pointUp = Empty("PointUp", root->transform(), {0, kBarY - kPostThickness / 2, 0})->transform();
  g.pointDown = Empty("PointDown", root->transform(), {0, 0, 0})->transform();
  // This lies inside the back net box, whose front face is at 1.75, so a ball stopped by the net
  // is still in front of the marker.
  g.pointBack = Empty("PointBack", root->transform(), {0, 0, kNetDepth})->transform();
  GameObject* end = Empty("EndPoint", root->transform());
  end->transform()->setLocalRotation(engine::Quaternion::Euler(90, 0, 0));  // up axis = the plane's normal (+z)
  g.endPoint = end->transform();

  // Score areas: the top strip, the two top corners and the two sides of the mouth.
  const float cornerX = 2.6f, topY = 1.8f;
  // With these numbers the corners and sides are columns 1.06 wide centred at x = ±3.13, and the
  // upper strip is 0.64 high centred at y = 2.12. The areas touch without overlapping; the middle
  // of the mouth below 1.8 belongs to none of them.
  const float sideX = (kPostX + cornerX) / 2, sideW = kPostX - cornerX, topMid = (topY + kBarY) / 2, topH = kBarY - topY;
  // Pointers to members let one loop fill ten different GoalDetermine fields, a volume and an
  // effect for each area.
  struct AreaSpec {
    const char* name;
    engine::Ref<engine::Renderer> GoalDetermine::*volume;
    engine::Ref<engine::Renderer> GoalDetermine::*effect;
    Vector3 centre, size;  // on the goal plane; volumes reach back to the net
  };
  const AreaSpec areas[] = {
      {"Top", &GoalDetermine::_areaTop, &GoalDetermine::_effectTop, {0, topMid, 0}, {2 * cornerX, topH, 0}},
      {"CornerLeft", &GoalDetermine::_areaCornerLeft, &GoalDetermine::_effectCornerLeft, {-sideX, topMid, 0},
       {sideW, topH, 0}},
      {"CornerRight", &GoalDetermine::_areaCornerRight, &GoalDetermine::_effectCornerRight, {sideX, topMid, 0},
       {sideW, topH, 0}},
      {"Left", &GoalDetermine::_areaLeft, &GoalDetermine::_effectLeft, {-sideX, topY / 2, 0}, {sideW, topY, 0}},
      {"Right", &GoalDetermine::_areaRight, &GoalDetermine::_effectRight, {sideX, topY / 2, 0}, {sideW, topY, 0}},
  };
  for (const AreaSpec& a : areas) {
    std::string name = a.name;
    // The spec is flat, so depth is added here: centre 0.9 and size 1.8 in z make the volume run
    // from the goal plane to the net.
    decision->*a.volume = ScoreArea(("Area" + name).c_str(), root->transform(), a.centre + Vector3{0, 0, kNetDepth / 2},
                                    a.size + Vector3{0, 0, kNetDepth})
                              ->GetComponent<engine::Renderer>();
    // A quad has no depth, but its z scale must not be the spec's 0, which would make the
    // transform impossible to invert; hence the added 1.
    decision->*a.effect = Highlight(("Effect" + name).c_str(), root->transform(), a.centre + Vector3{0, 0, 0.02f},
                                    a.size + Vector3{0, 0, 1})
                              ->GetComponent<engine::Renderer>();
  }

  // The marker where a goal went in.
  auto markerMat = MakeMaterial({1, 1, 1, 0.5f}, "Transparent/Diffuse");
  markerMat->SetColor("_TintColor", {1, 1, 1, 0.5f});
  // The marker quad below is made with this same material object, so GoalDetermine holds the very
  // material the marker was given.
  decision->_matCenter = markerMat;
  decision->_prefabGoalSuccess = Block(PrimitiveType::Quad, "GoalSuccess", nullptr, {}, {0.9f, 0.9f, 1}, markerMat, false);

  decision->_pointLeft = g.pointLeft;
  decision->_pointRight = g.pointRight;
  decision->_pointUp = g.pointUp;
  decision->_pointDown = g.pointDown;
  decision->_pointBack = g.pointBack;
  decision->_poleLeft = g.poleLeft;
  decision->_poleRight = g.poleRight;
  return g;
}

void BuildPitch() {
  // The slab is one unit thick and centred at -0.5, so its top is y = 0, the ground height that
  // everything else here is placed by. It covers x from -40 to 40 and z from -65 to 25.
  GameObject* pitch = Block(PrimitiveType::Cube, "Pitch", nullptr, {0, -0.5f, -20}, {80, 1, 90},
                            MakeMaterial({0.18f, 0.55f, 0.2f}));
  pitch->GetComponent<engine::Renderer>()->setReceiveShadows(true);
  auto line = MakeMaterial({0.95f, 0.95f, 0.95f});
  // Marks are 0.01 high and rest on the ground, so their tops stand just clear of the grass and do
  // not flicker against it.
  auto mark = [&](const char* name, Vector3 pos, Vector3 size) {
    Block(PrimitiveType::Cube, name, nullptr, pos, size, line, false);
  };
  mark("GoalLine", {0, 0.005f, 0}, {60, 0.01f, 0.12f});
  // Both boxes extend sideways from the post's centre by their own depth: 3.66 + 5.5 = 9.16 and
  // 3.66 + 16.5 = 20.16. The front lines are twice that long, so they meet the side lines at the
  // corners.
  mark("SixYardFront", {0, 0.005f, -5.5f}, {18.32f, 0.01f, 0.12f});
  mark("SixYardLeft", {-9.16f, 0.005f, -2.75f}, {0.12f, 0.01f, 5.5f});
  mark("SixYardRight", {9.16f, 0.005f, -2.75f}, {0.12f, 0.01f, 5.5f});
  mark("BoxFront", {0, 0.005f, -16.5f}, {40.32f, 0.01f, 0.12f});
  mark("BoxLeft", {-20.16f, 0.005f, -8.25f}, {0.12f, 0.01f, 16.5f});
  mark("BoxRight", {20.16f, 0.005f, -8.25f}, {0.12f, 0.01f, 16.5f});
  mark("PenaltySpot", {0, 0.005f, -11}, {0.22f, 0.01f, 0.22f});
}

// Besides the ball it returns two things through its references: the shooting component, whose
// _goalKeeper BuildMainWorld sets once there is a keeper, and the target marker, which other
// components share.
engine::Ref<GameObject> BuildBall(ShootAI*& shoot, engine::Ref<engine::Transform>& marker) {
  GameObject* parent = Empty("BallParent", nullptr);  // the kick frame
  // The radius is 0.11, so at y = 0.16 the ball starts 0.05 above the grass rather than touching
  // it.
  GameObject* ball = Block(PrimitiveType::Sphere, "Ball", parent->transform(), {0, 0.16f, -20}, {0.22f, 0.22f, 0.22f},
                           MakeMaterial({1, 1, 1}));
  ball->setTag("Ball");
  ball->setLayer(MainLayers::Ball);
  engine::PhysicMaterial bounce;
  bounce.bounciness = 0.5f;
  ball->GetComponent<engine::Collider>()->setMaterial(bounce);
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->setMass(0.43f);
  body->setDrag(0.05f);
  body->setAngularDrag(0.5f);
  body->setMaxAngularVelocity(50);

  shoot = ball->AddComponent<ShootAI>();
  shoot->_ball = body;
  // The ball can be curled until it is 4 units before the goal line:
  // most of a 16.5 to 30 unit flight.
  shoot->_ballControlLimit = 4.0f;
  shoot->enableTouch();
  // Both trails are children of the ball and taper to nothing; they differ only in starting width.
  for (int i = 0; i < 2; ++i) {
    GameObject* t = Empty(i == 0 ? "TrailThin" : "TrailWide", ball->transform());
    auto* trail = t->AddComponent<engine::TrailRenderer>();
    trail->setStartWidth(i == 0 ? 0.08f : 0.18f);
    trail->setEndWidth(0.0f);
    trail->setTime(1.0f);
    trail->setSharedMaterial(MakeMaterial({1, 1, 1, 0.6f}, "Transparent/Diffuse"));
    shoot->_effects.emplace_back(trail);
  }
  // The ball's own shadow: a dark disc that follows it on the ground.
  ball->GetComponent<engine::Renderer>()->setShadowCastingMode(engine::ShadowCastingMode::Off);
  // It has no parent, because as a child it would roll with the ball. It spans y from 0.013 to
  // 0.017, above the tops of the pitch marks at 0.01, so the lines do not cut through it.
  GameObject* shadow = Block(PrimitiveType::Cylinder, "BallShadow", nullptr, {0, 0.015f, -20}, {0.26f, 0.002f, 0.26f},
                             MakeMaterial({0, 0, 0, 0.45f}, "Transparent/Diffuse"), false);
  shadow->GetComponent<engine::Renderer>()->setShadowCastingMode(engine::ShadowCastingMode::Off);
  shoot->_ballShadow = shadow->transform();
  // One transform shared by ShootAI, BallTarget and the keeper, so that they all read the same
  // target position. It starts on the goal plane at a height of 1.
  GameObject* target = Empty("BallTarget", nullptr, {0, 1, 0});
  shoot->_ballTarget = target->transform();
  marker = target->transform();
  return ball;
}

void BuildAimPlane() {
  // In front of the goal and the sky around it: every finger ray meets it.
  GameObject* aim = Empty("AimPlane", nullptr, {0, 20, 0.01f});
  // The box is 0.02 thick and centred at z = 0.01, so its near face is exactly z = 0: a ray from
  // the kicker's side hits it on the goal plane itself. It spans y from -10 to 50 and x from -200
  // to 200.
  aim->setLayer(MainLayers::Aim);
  auto* box = aim->AddComponent<engine::BoxCollider>();
  box->setSize({400, 60, 0.02f});
  box->setIsTrigger(true);
  // The setting belongs to the pair of layers, not to this box. It stops contacts between them,
  // while rays can still hit the box.
  engine::Physics::IgnoreLayerCollision(MainLayers::Aim, MainLayers::Ball);
}

// Arms down, hands crossed in front: how a wall waits for the kick.
void WallStance(const PlayerBody& body) {
  for (auto [arm, side] : {std::pair{&body.left, 1.0f}, std::pair{&body.right, -1.0f}}) {
    // `side` mirrors the roll: the left arm hangs at +x and needs a negative angle to swing
    // inwards, the right arm a positive one. bone2 is a child of bone1, so its angles come on top
    // of the upper arm's.
    arm->bone1->setLocalRotation(engine::Quaternion::Euler(12, 0, -side * 10));
    arm->bone2->setLocalRotation(engine::Quaternion::Euler(25, 0, -side * 38));
  }
}

// Six players in red and navy (the keeper wears yellow and black), each with
// the capsule the ball meets. All parts of the players share the three
// materials that the reverse view fades; the skin's renderer carries all
// three for the wall.
void BuildWall(const Goal& goal) {
  GameObject* root = Empty("Wall", nullptr);
  auto* wall = root->AddComponent<Wall>();
  wall->_poleLeft = goal.poleLeft;
  wall->_poleRight = goal.poleRight;
  auto skin = MakeMaterial({0.86f, 0.67f, 0.5f});
  // Coarse meshes: six players of ten parts stay cheap to draw.
  Kit kit{MakeMaterial({0.8f, 0.1f, 0.12f}), MakeMaterial({0.08f, 0.1f, 0.22f}), skin, skin, 0.17f,
          engine::MeshDetail::Low};
  for (int i = 0; i < 6; ++i) {
    GameObject* p = Empty("WallPlayer" + std::to_string(i), root->transform());
    p->setTag("Wall");
    // A 1.8-unit capsule standing on the pitch.
    auto* collider = p->AddComponent<engine::CapsuleCollider>();
    // The collider sits on the player object itself, not on a body part, so it survives BakeLooks,
    // which destroys the part objects. Its centre at half the height puts its lower end at y = 0.
    collider->setRadius(0.225f);
    collider->setHeight(1.8f);
    collider->setCenter({0, 0.9f, 0});
    // The stance has to be set before BakeLooks, which freezes the vertices in whatever pose the
    // bones have at that moment. Turning an arm afterwards would no longer change the picture.
    WallStance(BuildPlayerBody(p, &kit));
    // A wall player never moves a limb: drawn as one mesh per material.
    for (engine::Renderer* look : BakeLooks(p))
      if (look->sharedMaterial() == kit.skin) {
        // Skin and hands use one material, so a player's ten parts become three meshes and this
        // branch is taken once per player. _renderers thus ends up with six entries, in the order
        // of the players.
        look->setSharedMaterials({kit.skin, kit.shorts, kit.shirt});
        wall->_renderers.emplace_back(look);
      }
    wall->_bodiesEditor.emplace_back(p);
  }
}

void BuildCameras(const engine::Ref<GameObject>& ball, MainWorld& world) {
  GameObject* rig = Empty("Cameras", nullptr);
  auto* manager = rig->AddComponent<CameraManager>();
  // Five units behind the ball's starting place at z = -20, looking along +z towards the goal.
  GameObject* main = Empty("MainCamera", nullptr, {0, 1.6f, -25});
  main->setTag("MainCamera");
  auto* cam = main->AddComponent<engine::Camera>();
  cam->setFieldOfView(40);
  cam->setNearClipPlane(0.1f);
  cam->setFarClipPlane(300);
  cam->setBackgroundColor({0.45f, 0.7f, 0.95f});
  main->AddComponent<SmoothLookAt>();
  main->AddComponent<engine::AudioListener>();
  // The replay's own camera sees what the player sees, square; it draws only
  // when the recorder asks for a frame.
  GameObject* replay = Empty("ReplayCamera", main->transform());
  auto* replayCam = replay->AddComponent<engine::Camera>();
  // The lens values are copied from `cam`, so they must be set on it before this point. Position
  // and rotation need no copying: this camera is a child with no offset of its own and moves with
  // its parent.
  replayCam->setFieldOfView(cam->fieldOfView());
  replayCam->setNearClipPlane(cam->nearClipPlane());
  replayCam->setFarClipPlane(cam->farClipPlane());
  replayCam->setClearFlags(engine::CameraClearFlags::SolidColor);
  replayCam->setBackgroundColor(cam->backgroundColor());
  replayCam->setEnabled(false);
  GameObject* back = Empty("BackCamera", nullptr, {0, 1, 10});
  auto* backCam = back->AddComponent<engine::Camera>();
  backCam->setFieldOfView(40);
  backCam->setBackgroundColor({0.45f, 0.7f, 0.95f});
  // Off from the start, so that the main camera alone draws to the screen until the view is
  // switched.
  back->SetActive(false);
  manager->_cameraMain = main;
  manager->_cameraBack = back;
  manager->_cameraMainComponent = cam;
  // The order gives the indices: 0 is the main camera, 1 the one behind the goal.
  manager->_camerasMain.emplace_back(cam);
  manager->_camerasMain.emplace_back(backCam);
  auto* switcher = rig->AddComponent<SwitchCamera>();
  switcher->_cameraFront = main;
  switcher->_cameraBack = back;
  world.mainCamera = cam;
  (void)ball;
}

// Boards and a backstop around the pitch keep every ball inside it.
void BuildBoundary() {
  GameObject* root = Empty("Boundary", nullptr);
  // Only the renderer is turned off; the collider stays and makes an unseen wall.
  auto board = [&](const char* name, Vector3 pos, Vector3 size) {
    GameObject* b = Block(PrimitiveType::Cube, name, root->transform(), pos, size, nullptr);
    b->GetComponent<engine::Renderer>()->setEnabled(false);
    b->setTag("Obstacle");
  };
  // The inner faces are at z = 12, x = ±38 and z = -63, all within the pitch slab, so there is
  // ground right up to each board. The first row of the stands begins at z = 14, behind the
  // backstop.
  board("Backstop", {0, 15, 12.5f}, {80, 30, 1});
  board("BoardLeft", {-38.5f, 15, -20}, {1, 30, 90});
  board("BoardRight", {38.5f, 15, -20}, {1, 30, 90});
  board("BoardBack", {0, 15, -63.5f}, {80, 30, 1});
}

// Three tiers of seats behind the goal. The fans on them are pictures
// tagged "Crowd", seated until a goal brings them to their feet.
void BuildStands() {
  GameObject* root = Empty("Stands", nullptr);
  root->AddComponent<AutoResetAfterShootFinish>();
  auto seated = engine::Resources::Load<engine::Material>("Audience2");
  auto concrete = MakeMaterial({0.46f, 0.48f, 0.53f});
  constexpr float kBlockWidth = 6.5f, kBlockHeight = kBlockWidth / 4;  // the pictures are 4:1
  for (int tier = 0; tier < 3; ++tier) {
    // Each tier is 2.2 deep and the next starts 2.2 further back, so they adjoin. They rise by 1.5
    // while a picture is 1.625 high, so each row overlaps the foot of the next and leaves no gap
    // between them.
    const float bottom = 0.6f + tier * 1.5f, front = 14.0f + tier * 2.2f;
    Block(PrimitiveType::Cube, "Tier", root->transform(), {0, bottom / 2, front + 1.1f}, {64, bottom, 2.2f}, concrete,
          false);
    // Nine pictures side by side, centred on the goal, are 58.5 wide and fit on the 64-wide tier.
    for (int block = -4; block <= 4; ++block) {
      GameObject* fans = Block(PrimitiveType::Quad, "Crowd", root->transform(),
                               {block * kBlockWidth, bottom + kBlockHeight / 2, front},
                               {kBlockWidth, kBlockHeight, 1}, seated, false);
      fans->setTag("Crowd");
      fans->GetComponent<engine::Renderer>()->setShadowCastingMode(engine::ShadowCastingMode::Off);
    }
  }
}

// The team's flag on a pole behind the goal, hung from its left edge so that
// it waves as cloth; the match dresses every "Flag" with the player's team.
engine::Ref<GameObject> BuildFlag() {
  constexpr float kPoleX = -1.4f, kPoleZ = 2.6f, kPoleHeight = 5.0f, kFlagWidth = 2.7f, kFlagHeight = 1.8f;
  GameObject* pole = Block(PrimitiveType::Cylinder, "FlagPole", nullptr, {kPoleX, kPoleHeight / 2, kPoleZ},
                           {0.07f, kPoleHeight / 2, 0.07f}, MakeMaterial({0.9f, 0.9f, 0.92f}), false);
  pole->GetComponent<engine::Renderer>()->setShadowCastingMode(engine::ShadowCastingMode::Off);
  // The quad is placed by its centre, so half the width is added to bring its left edge to the
  // pole. It hangs from y = 4.9 down to 3.1, clear above the net's roof.
  GameObject* flag = Block(PrimitiveType::Quad, "PitchFlag", nullptr,
                           {kPoleX + kFlagWidth / 2, kPoleHeight - 0.1f - kFlagHeight / 2, kPoleZ},
                           {kFlagWidth, kFlagHeight, 1}, MakeMaterial({1, 1, 1}), false);
  flag->setTag("Flag");
  flag->AddComponent<engine::Cloth>();
  flag->GetComponent<engine::Renderer>()->setShadowCastingMode(engine::ShadowCastingMode::Off);
  return flag;
}

}  // namespace

// The order of the calls matters: each builder takes references that earlier ones have produced,
// and a reference passed on too soon would still be null.
MainWorld BuildMainWorld() {
  MainWorld world;
  BuildPitch();
  GameObject* rules = Empty("Rules", nullptr);
  auto* decision = rules->AddComponent<GoalDetermine>();
  Goal goal = BuildGoal(decision);
  ShootAI* shoot = nullptr;
  engine::Ref<engine::Transform> marker;
  world.ball = BuildBall(shoot, marker);
  auto* target = rules->AddComponent<BallTarget>();
  target->_ball = world.ball->transform();
  target->_ballTarget = marker;
  target->_endPoint = goal.endPoint;
  target->_ballTargetPrevious = Empty("BallTargetPrevious", nullptr)->transform();
  BuildAimPlane();
  world.keeper = BuildKeeper({world.ball->transform(), marker, goal.endPoint, goal.poleLeft, goal.poleRight, nullptr}).keeper;
  // Keeper and shooter refer to each other. The keeper is built with the ball's transform, so the
  // link back can be set only now, after both exist.
  shoot->_goalKeeper = world.keeper->transform();
  BuildWall(goal);
  BuildCameras(world.ball, world);
  BuildBoundary();
  BuildStands();
  world.flag = BuildFlag();
  GameObject* slow = Empty("SlowMotion", nullptr);
  slow->AddComponent<SlowMotion>();
  GameObject* sound = Empty("SoundManager", nullptr);
  sound->AddComponent<SoundManager>();
  sound->AddComponent<SimpleSoundLogic>();
  // Last, so that its first frame follows the slow motion's.
  auto* lowSpec = Empty("LowSpecMode", nullptr)->AddComponent<LowSpecMode>();
  lowSpec->flag = world.flag;
  // Found by name because BuildBall does not hand the shadow out; the name must match the one
  // given there, and the ball must have been built already.
  lowSpec->ball_shadow = GameObject::Find("BallShadow");
  return world;
}

void RegisterMainScene() {
  engine::SceneManager::RegisterScene("Main", [] {
    // The returned MainWorld can be dropped, since it merely refers to a few of the scene's
    // objects.
    BuildMainWorld();
    BuildGameUi();
  });
}
