/*
 * Keeps a tree of transforms and converts between local and world space. Only local values are
 * stored: world getters recurse up parent_, and world setters convert their input through the
 * parent before storing it. SetParent and DetachFromParent keep parent_ and the parent's children_
 * matched, and code that changes links or sibling order calls detail::HierarchyChanged.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

Transform::Transform() { setName("Transform"); }

Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Children are not deleted here. They become roots and keep their local values, so their world
// position can change.
Transform::~Transform() {
  DetachFromParent();
  for (Transform* c : children_) c->parent_ = nullptr;
  detail::HierarchyChanged();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const {
  return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

// rotation() is parent times local, so the local part is the parent's inverse times q, in that
// order.
void Transform::setRotation(Quaternion q) {
  localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
}

// A per-axis product that ignores rotation, so it is only approximate for a rotated child under a
// parent scaled unevenly.
Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Scales, then rotates, then moves, and hands the result to the parent. Unrotated with scale 2 and
// position 5, a local 3 becomes 11 in the parent's space.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localRotation_ * Vector3::Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformVector(v) : v;
}

// Undoes TransformPoint in reverse, starting at the root: 11 with position 5 and scale 2 gives 3
// again. An axis with scale 0 has no inverse and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

// A Self delta is rotated but not scaled, so the transform's scale does not stretch the distance
// moved.
void Transform::Translate(Vector3 delta, Space relativeTo) {
  setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes; multiplying the world rotation on
  // the left turns about the world axes.
  if (relativeTo == Space::Self)
    localRotation_ = (localRotation_ * q).normalized();
  else
    setRotation(q * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Turns the offset from the pivot: at x = 3, half a turn about the y axis through x = 1 gives 1
  // - 2 = -1.
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 d = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() > 1e-12f) setRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  detail::HierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The active state and world values must be read before the links change, since they depend on
  // the old parents.
  bool wasActive = gameObject() && gameObject()->activeInHierarchy();
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  detail::HierarchyChanged();
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto safeDiv = [](float a, float s) { return s == 0.0f ? a : a / s; };
    // World scale 6 under a parent of scale 2 gives local 3. If the parent's scale is 0 on an
    // axis, the world value itself is stored.
    localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
  }
  if (gameObject()) gameObject()->OnParentChanged(wasActive);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Removing first makes the index refer to the list without this child: moving A to 2 in A, B, C
  // gives B, C, A. SetAsLastSibling passes 3 there, which clamps to 2.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  detail::HierarchyChanged();
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// For "a/b" the first turn looks for "a" among the children and the second for "b" below it. The
// first match at each level is final, with no return to a later sibling of the same name. A failed
// step returns null.
Transform* Transform::Find(const std::string& path) const {
  const Transform* t = this;
  size_t start = 0;
  while (t && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject() && c->gameObject()->name() == part) {
        next = c;
        break;
      }
    t = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, which SetParent's cycle check can rely on.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
