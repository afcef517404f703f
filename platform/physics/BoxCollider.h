/*
 * A collider shaped as a box around its centre, with `size` as full edge lengths before scaling.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace tv {

class BoxCollider : public Collider {
 public:
  Vec3 size{1};

  Bounds bounds() const override;

 protected:
  ShapeKey shapeKey() const override;
  void buildShape(const Vec3& scale, PhysicsWorld& physics, ShapeHolder& out) const override;
  float volume(const Vec3& scale) const override;
};

}  // namespace tv
