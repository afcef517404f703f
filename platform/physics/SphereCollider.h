/*
 * Describes a ball collider sized by one radius, filling in the base collider's hooks for bounds,
 * shape and volume.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace tv {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  Bounds bounds() const override;

 protected:
  ShapeKey shapeKey() const override;
  void buildShape(const Vec3& scale, PhysicsWorld& physics, ShapeHolder& out) const override;
  float volume(const Vec3& scale) const override;
};

}  // namespace tv
