/*
 * Builds the defensive wall for a given ball position. setWall turns the ball's position into a
 * yaw, takes a player count from it, draws that many different players from the pool and lines
 * them up towards one goal post. setIsWall only stores a flag, which takes effect at the next
 * setWall.
 */
#include "game/shooting/Wall.h"

#include <cmath>

#include "engine/Random.h"

using engine::Vector3;

engine::Ref<Wall> Wall::share;

void Wall::Awake() {
  share = this;
  SetActiveWall(false);
}

void Wall::OnDestroy() {
  if (share.get() == this) share.reset();
}

void Wall::SetActiveWall(bool active) {
  for (auto* list : {&_bodies, &_bodiesEditor})
    for (auto& b : *list)
      if (b && b->activeSelf() != active) b->SetActive(active);
}

int Wall::PlayersFor(float yaw) {
  float a = std::fabs(yaw);
  // The wider the angle, the fewer the players: 0 degrees gives 6, 25 gives 4, and 40 or more
  // gives 2, on either side.
  return a < 10 ? 6 : a < 20 ? 5 : a < 30 ? 4 : a < 40 ? 3 : 2;
}

void Wall::setWall(Vector3 b) {
  if (!_isWall) {
    SetActiveWall(false);
    return;
  }
  float m = b.magnitude();
  // The angle between the z axis and the line from the ball to the origin. A ball at (0, 0, -20)
  // gives 90 - 90 = 0, one at (-10, 0, -10) gives 90 - 45 = 45.
  float yaw = 90.0f - (m > 1e-5f ? std::atan2(-b.z / m, -b.x / m) : 0.0f) * engine::Mathf::Rad2Deg;
  int count = PlayersFor(yaw);
  for (auto& p : _bodies)
    if (p) p->SetActive(false);
  _bodies.clear();
  for (auto& p : _bodiesEditor)
    if (p) p->SetActive(false);
  std::vector<engine::Ref<engine::GameObject>> pool;
  for (auto& p : _bodiesEditor)
    if (p) pool.push_back(p);
  for (int i = 0; i < count && !pool.empty(); ++i) {
    int k = engine::Random::Range(0, static_cast<int>(pool.size()));
    _bodies.push_back(pool[static_cast<size_t>(k)]);
    // Erasing the drawn player keeps it from being placed twice; a pool smaller than the count
    // just gives a shorter wall.
    pool.erase(pool.begin() + k);
  }
  engine::Transform* post = yaw > 0 ? _poleLeft.get() : _poleRight.get();
  if (!post) return;
  // The line from the ball towards the near post meets the plane z = b.z + 11.
  Vector3 d = post->position() - b;
  float planeZ = b.z + 11;
  // With the ball at z = -22 and the post at z = 0 the factor is 11 / 22 = 0.5, halfway to the
  // post. A post level with the ball in z would mean dividing by zero, so the wall then stands
  // straight ahead.
  Vector3 p = std::fabs(d.z) > 1e-6f ? b + d * ((planeZ - b.z) / d.z) : Vector3{b.x, 0, planeZ};
  float s = yaw >= 0 ? 0.5f : -0.5f;
  for (size_t k = 0; k < _bodies.size(); ++k) {
    // The first player stands one step before the line, the second on it and the rest beyond: for
    // s = 0.5, six players span p.x - 0.5 to p.x + 2.
    _bodies[k]->transform()->setPosition({p.x - s + static_cast<float>(k) * s, 0, p.z});
    _bodies[k]->SetActive(true);
  }
}

// A wall player is drawn by many renderers that share its materials, so the
// shared ones change: the whole player fades, not one of its parts.
void Wall::setWallAlpha(bool isFront) {
  for (auto& r : _renderers) {
    if (!r) continue;
    const auto& mats = r->sharedMaterials();
    if (mats.size() >= 3) mats[2]->setShader(isFront ? "Diffuse" : "Transparent/Diffuse");
    for (auto& m : mats) {
      if (!m || !m->HasProperty("_Color")) continue;
      engine::Color c = m->GetColor("_Color");
      c.a = isFront ? 1.0f : 0.4f;
      m->SetColor("_Color", c);
    }
  }
}
