/*
 * Lets the computer kick the ball along a random curve that ends near a post. shoot asks
 * createPath for points running from the goal back to the ball, and followPath walks them from the
 * last index down, bending the velocity towards the current point. Heights come from a table by
 * distance, sideways curl from the distance and the aimed side. Steering stops once the ball
 * passes the point nearest the goal, and physics carries it on. A new placement cancels a running
 * computer kick.
 */
#include "game/shooting/ShootAI.h"

#include <cmath>
#include <limits>

#include "engine/Random.h"
#include "game/shooting/GoalKeeperHorizontalFly.h"
#include "game/shooting/Wall.h"

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;
using engine::Vector3;

engine::Ref<ShootAI> ShootAI::shareAI;
engine::Event<float> ShootAI::EventChangeCurveRange;

namespace {

constexpr int kSlices = 10;
constexpr float kPostReach = 3.45f;  // the farthest end x: just inside a post
constexpr float kMaxCurl = 3.5f;

// The Bezier curve of the control points by repeated linear interpolation.
Vector3 Bezier(std::vector<Vector3> points, float t) {
  if (points.empty()) return {};
  // A pass leaves one point fewer, until one remains. Heights 0, 4, 0 at t 0.5 become 2, 2 and
  // then 2.
  for (size_t n = points.size(); n > 1; --n)
    for (size_t i = 0; i + 1 < n; ++i) points[i] = Vector3::LerpUnclamped(points[i], points[i + 1], t);
  return points.front();
}

std::vector<Vector3> SampleCurve(engine::Ease ease, const std::vector<Vector3>& points, int slices) {
  std::vector<Vector3> samples;
  // Both ends are included, so 10 slices give 12 samples.
  int last = slices + 1;
  for (int i = 0; i <= last; ++i)
    samples.push_back(Bezier(points, engine::EaseValue(ease, static_cast<float>(i) / static_cast<float>(last))));
  return samples;
}

DataShootAI Blend(const DataShootAI& a, const DataShootAI& b, float t) {
  return {engine::Mathf::Lerp(a._distance, b._distance, t),
          engine::Mathf::Lerp(a._yMid_Min, b._yMid_Min, t),
          engine::Mathf::Lerp(a._yEnd_Min_When_Mid_Min, b._yEnd_Min_When_Mid_Min, t),
          engine::Mathf::Lerp(a._yEnd_Max_When_Mid_Min, b._yEnd_Max_When_Mid_Min, t),
          engine::Mathf::Lerp(a._yMid_Max, b._yMid_Max, t),
          engine::Mathf::Lerp(a._yEnd_Min_When_Mid_Max, b._yEnd_Min_When_Mid_Max, t),
          engine::Mathf::Lerp(a._yEnd_Max_When_Mid_Max, b._yEnd_Max_When_Mid_Max, t)};
}

// Interpolates between the two rows around d, which must be sorted by distance. A distance of 20
// lies halfway between rows 19 and 21, so limits of 1.5 and 1.8 become 1.65. Beyond the last row,
// that row is used unchanged.
template <size_t N>
DataShootAI HeightsAt(const std::array<DataShootAI, N>& rows, float d) {
  for (size_t i = 0; i + 1 < N; ++i) {
    if (d > rows[i + 1]._distance) continue;
    float span = rows[i + 1]._distance - rows[i]._distance;
    return Blend(rows[i], rows[i + 1], span > 0 ? (d - rows[i]._distance) / span : 0.0f);
  }
  return rows[N - 1];
}

bool Coin() { return engine::Random::Range(0, 2) == 0; }

}  // namespace

void ShootAI::Awake() {
  Shoot::Awake();
  shareAI = this;
  _shootDirection = Direction::Both;
}

void ShootAI::Start() {
  Shoot::Start();
  _isShootByAI = false;
  _multiSelection = GetComponent<MyMultiSelection>();
  if (!_multiSelection) _multiSelection = gameObject()->AddComponent<MyMultiSelection>();
}

void ShootAI::OnDestroy() {
  Shoot::OnDestroy();
  if (shareAI.get() == this) shareAI.reset();
}

void ShootAI::reset() {
  Shoot::reset();
  _isShootByAI = false;
}

void ShootAI::reset(float x, float z) {
  Shoot::reset(x, z);
  _isShootByAI = false;
}

void ShootAI::shoot(Direction direction, float curveLevel, float difficulty) {
  // Raised before the new path exists, so subscribers must not read _ballPath for this kick.
  EventShoot();
  _isShootByAI = true;
  _ballPath = createPath(direction, curveLevel, difficulty, transform()->position());
  // The path is stored goal first, so the point nearest the ball is the last one.
  _index = static_cast<int32_t>(_ballPath.size()) - 1;
  placeMarkers();
}

void ShootAI::placeMarkers() {
  if (!_multiSelection) return;
  for (auto& go : _multiSelection->_gos)
    if (go) engine::Object::Destroy(go.get());
  _multiSelection->_gos.clear();
  for (const Vector3& p : _ballPath) {
    engine::GameObject* marker = engine::GameObject::Create("PathPoint");
    marker->transform()->setPosition(p);
    _multiSelection->_gos.emplace_back(marker);
  }
}

std::vector<Vector3> ShootAI::createPath(Direction direction, float curveLevel, float difficulty, Vector3 b) {
  if (direction == Direction::Both) direction = Coin() ? Direction::Left : Direction::Right;

  DataShootAI h = HeightsAt(dataShootAI, std::sqrt(b.x * b.x + b.z * b.z));
  float yMid = engine::Random::Range(h._yMid_Min, h._yMid_Max);
  float midSpan = std::fabs(h._yMid_Max - h._yMid_Min);
  // Shows how high the middle lies in its range, because a higher middle needs a lower end. In the
  // 16.5 row a middle of 3.45 gives 0.5, and the end then falls between 1.1225 and 1.58.
  float u = midSpan > 0 ? std::fmin(std::fabs(yMid - h._yMid_Min) / midSpan, 1.0f) : 0.0f;
  float yEndPoint = engine::Random::Range(Lerp(h._yEnd_Min_When_Mid_Min, h._yEnd_Min_When_Mid_Max, u),
                                          Lerp(h._yEnd_Max_When_Mid_Min, h._yEnd_Max_When_Mid_Max, u));

  // The higher the difficulty, the closer to a post.
  float nearPost = 3.3f * Clamp01(difficulty);
  // Difficulty 0 allows 0 to 3.45, difficulty 1 leaves 3.3 to 3.45; the left side mirrors this.
  float xEndPoint = direction == Direction::Right ? engine::Random::Range(nearPost, kPostReach)
                                                  : engine::Random::Range(-kPostReach, -nearPost);

  // Less curl towards the side the ball is aimed at.
  float depth = std::fabs(b.z);
  if (depth > 32) {
    _maxLeft = -kMaxCurl;
    _maxRight = kMaxCurl;
  } else {
    // At depth 24.25 the curve input is 0.5; the default linear curve then gives 1.75. An end x of
    // 3.4 lowers the right limit to 1.75 and keeps the left at -3.5.
    float c = kMaxCurl * Clamp01(_animationCurve.Evaluate((depth - 16.5f) / 15.5f));
    _maxRight = kMaxCurl - (kMaxCurl - c) * Clamp01(xEndPoint / 3.4f);
    _maxLeft = -kMaxCurl + (kMaxCurl - c) * Clamp01(-xEndPoint / 3.4f);
  }
  float k = 0.95f * Clamp01(curveLevel);
  // Curve level 0 allows anything from no curl to the limit; level 1 keeps it within 95 to 100
  // percent of the limit.
  float curlLeft = engine::Random::Range(_maxLeft, k * _maxLeft);
  float curlRight = engine::Random::Range(k * _maxRight, _maxRight);
  float curl = Coin() ? curlLeft : curlRight;
  EventChangeCurveRange(curl);

  // The middle control point lies 11 units ahead of a distant ball, otherwise halfway: z -30 gives
  // -19, z -20 gives -10.
  float midZ = b.z < -22 ? b.z + 11 : b.z / 2;
  // Without a Wall object the table heights stay in use.
  if (Wall::share && !Wall::share->IsWall()) {
    // No wall to clear: any height will do.
    yEndPoint = engine::Random::Range(0.145f, 2.8f);
    yMid = engine::Random::Range(0.145f, 4.3f);
    midZ = b.z / 2;
  }

  // Goal end first and ball last; followPath and the search by depth rely on this order.
  std::vector<Vector3> controls{{xEndPoint, yEndPoint, 0}, {(b.x + xEndPoint) / 2 + curl, yMid, midZ}, b};
  _debugPath = SampleCurve(easeType, controls, kSlices);
  // The ball is steered only while the player could still curl it; the last
  // point is where the steering lets go.
  std::vector<Vector3> path{findPointInPathAtZ(easeType, controls, kSlices, -3)};
  // Leaves out the last sample, which is the ball's own starting place.
  for (size_t i = 0; i + 1 < _debugPath.size(); ++i)
    if (_debugPath[i].z < -_ballControlLimit) path.push_back(_debugPath[i]);
  return path;
}

Vector3 ShootAI::findPointInPathAtZ(engine::Ease ease, const std::vector<Vector3>& points, int slices, float z) {
  std::vector<Vector3> samples = SampleCurve(ease, points, slices);
  for (size_t i = 1; i < samples.size(); ++i) {
    const Vector3 &prev = samples[i - 1], &cur = samples[i];
    if (cur.z >= z) continue;
    // With samples at z -2 and -4, a search for -3 gives 0.5, the point halfway between them.
    float span = cur.z - prev.z;
    return Vector3::Lerp(prev, cur, span != 0 ? (z - prev.z) / span : 0.0f);
  }
  // Reached when no sample lies behind z, for example when the ball starts closer to the goal than
  // that.
  return samples.back();
}

void ShootAI::Update() {
  auto* fly = GoalKeeperHorizontalFly::share.get();
  // Replaces the base Update, so the player's input counts only while the keeper is under AI
  // control and the user is due to shoot.
  if (fly && fly->IsAIControl() && willBeShootByUser) UpdatePlayerInput();
  if (_isShooting && _isShootByAI) followPath();
}

void ShootAI::followPath() {
  if (!_ball || !_ballParent || _ballPath.empty()) {
    _isShootByAI = false;
    return;
  }
  Vector3 ball = _ball->transform()->position();
  // The path and index are public and can change between frames, so the index is brought into
  // range before use.
  _index = Clamp(_index, 0, static_cast<int32_t>(_ballPath.size()) - 1);
  while (_index > 0 && ball.z > _ballPath[static_cast<size_t>(_index)].z) --_index;
  Vector3 target = _ballPath[static_cast<size_t>(_index)];
  if (ball.z > target.z) {
    _isShootByAI = false;
    return;
  }

  // Both positions are in the parent's space, so z is the forward part of the direction.
  Vector3 dir = (_ballParent->InverseTransformPoint(target) - _ball->transform()->localPosition()).normalized();
  // A point with no forward component has no finite sideways speed.
  if (dir.z <= 1e-4f) {
    _isShootByAI = false;
    return;
  }
  float h = std::atan2(dir.x, dir.z), v = std::atan2(dir.y, dir.z);
  float needed = _zVelocity * std::tan(v);
  // Must be compared before yVelocityTarget is overwritten with the new value.
  _isDown = needed < yVelocityTarget;
  yVelocityTarget = needed;
  angleZY = v * engine::Mathf::Rad2Deg;

  Vector3 velocity = _ball->velocity();
  float zSpeed = std::fabs(velocity.z);
  float gap = std::fabs(target.z - ball.z);
  // A resting ball gets the largest time, which makes s 1. That is how the kick starts: shoot sets
  // no velocity, and the first step here applies it in full.
  _remainTimeToNextPointZ = zSpeed > 1e-5f ? gap / zSpeed : std::numeric_limits<float>::max();
  float s = Clamp01(_remainTimeToNextPointZ);
  Vector3 local = _ballParent->InverseTransformDirection(velocity);
  // Sideways and vertical speed close the share s of their gap per frame: 0.2 seconds before the
  // point that is 20 percent, so corrections soften on approach. The forward speed is set
  // outright.
  local = {local.x + (_zVelocity * std::tan(h) - local.x) * s, local.y + (yVelocityTarget - local.y) * s, _zVelocity};
  _ball->setVelocity(_ballParent->TransformDirection(local));
}
