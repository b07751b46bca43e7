#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with round caps along one local axis; `height` includes the caps.
class CapsuleCollider : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }
  void setHeight(float h);
  int direction() const { return direction_; }
  void setDirection(int axis);

  std::unique_ptr<btCollisionShape> CreateShape(Vector3 scale) const override;
  float thinnestHalfSize(Vector3 scale) const override;

 protected:
  Bounds localBounds() const override;

 private:
  float scaledRadius(Vector3 scale) const;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = Y;
};

}  // namespace engine
