/*
 * Declares the component that places an object relative to a parent. Local accessors work on the
 * stored fields, while world getters walk the parent chain on every call and world setters turn
 * their input into a local value. Because no world value is cached, moving a parent shows in its
 * descendants at once, and a world read costs one step per ancestor.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale in a parent-child hierarchy. World values are
// computed from the chain of parents on demand.
class Transform : public Component {
 public:
  Transform();
  Transform(const Transform& other);  // local values only: no parent, no children
  ~Transform() override;

  Vector3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  // Normalised on entry, so the products in rotation() start from a unit quaternion.
  void setLocalRotation(Quaternion q) { localRotation_ = q.normalized(); }
  Vector3 localScale() const { return localScale_; }
  void setLocalScale(Vector3 s) { localScale_ = s; }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { localRotation_ = Quaternion::Euler(e); }

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void setForward(Vector3 f) { setRotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // Applies rotation only. TransformVector also applies the scales, and TransformPoint adds the
  // positions as well.
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Vector3 TransformVector(Vector3 local) const;

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angle);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  // The target is dereferenced unchecked, so it must not be null.
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and throws
  // too.
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  // This is the live list. Reparenting or reordering a child while iterating over it invalidates
  // the iterators, so copy it first.
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;

 private:
  friend class GameObject;
  friend class Engine;
  friend struct TreeCopier;
  void DetachFromParent();

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  // Set exactly when the parent's children_ lists this transform; change both together.
  Transform* parent_ = nullptr;
  // Plain pointers in sibling order. The destructor clears the children's parent_ so that none is
  // left dangling.
  std::vector<Transform*> children_;
};

}  // namespace engine
