#pragma once

#include "platform/physics/Collider.h"

namespace tv {

// An upright capsule moved by Move, sliding along walls and up walkable slopes and steps.
// It stops others as a solid and touches trigger volumes, but nothing pushes it.
class CharacterController : public Collider {
 public:
  enum Flags { None = 0, Sides = 1, Above = 2, Below = 4 };

  float radius = 0.5f;
  float height = 2;
  float slopeLimit = 45;  // degrees; steeper ground is a wall
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;  // overlap tolerated before the capsule is pushed out
  float minMoveDistance = 0.001f;

  // Moves by `motion` (metres) and returns the sides that were touched.
  int Move(const Vec3& motion);
  // Moves at `speed` (m/s, y ignored) for this step or frame, falling under gravity.
  bool SimpleMove(const Vec3& speed);
  bool isGrounded() const { return (flags_ & Below) != 0; }
  int collisionFlags() const { return flags_; }
  Vec3 velocity() const { return velocity_; }
  Bounds bounds() const override;

 protected:
  Role role() const override { return Role::Controller; }
  ShapeKey shapeKey() const override;
  void buildShape(const Vec3& scale, PhysicsWorld& physics, ShapeHolder& out) const override;
  float volume(const Vec3&) const override { return 0; }

 private:
  void scaled(const Vec3& scale, float& r, float& straight) const;
  int flags_ = None;
  Vec3 velocity_{0};
  float fallSpeed_ = 0;
};

}  // namespace tv
