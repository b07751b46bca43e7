#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

// A shape the physics world collides and ray casts against. Without a
// Rigidbody on its object it is static and follows its transform; with one
// it moves with that body. A trigger reports overlaps and never pushes.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other) = default;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool on);
  const PhysicMaterial& material() const { return material_; }
  void setMaterial(const PhysicMaterial& m);
  Vector3 center() const { return center_; }
  void setCenter(Vector3 c);

  // The world-space box around the shape.
  Bounds bounds() const;
  bool TakesFrameCalls() const override { return false; }
  Rigidbody* attachedRigidbody() const;

  // For the physics world: the shape at the object's scale, and the
  // smallest half size that a fast body must not move past in one step.
  virtual std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const = 0;
  virtual float thinnestHalfSize(Vector3 scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual Bounds localBounds() const = 0;  // around center(), unscaled
  void Changed();                           // the body is rebuilt before the next step

 private:
  bool isTrigger_ = false;
  PhysicMaterial material_;
  Vector3 center_;
};

}  // namespace engine
