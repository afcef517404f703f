#pragma once

#include "platform/physics/Collider.h"

namespace tv {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;   // end to end, caps included
  int direction = 1;  // axis of the capsule: 0 x, 1 y, 2 z

  Bounds bounds() const override;

 protected:
  ShapeKey shapeKey() const override;
  void buildShape(const Vec3& scale, PhysicsWorld& physics, ShapeHolder& out) const override;
  float volume(const Vec3& scale) const override;

 private:
  int axis() const { return direction >= 0 && direction <= 2 ? direction : 1; }
  // Radius and straight part at this scale.
  void scaled(const Vec3& scale, float& r, float& straight) const;
};

}  // namespace tv
