/*
 * Registers joints with the physics world, which builds their constraints later, and supplies the
 * frame arithmetic the joint types share.
 */
#include "platform/physics/Joint.h"

#include "platform/engine/Registry.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace tv {

void Joint::describeFields(TypeBuilder<Joint>& t) {
  t.field("connectedBody", &Joint::connectedBody);
  t.field("anchor", &Joint::anchor);
  t.field("axis", &Joint::axis);
  t.field("enableCollision", &Joint::enableCollision);
}

TV_COMPONENT(Joint) {
  Joint::describeFields(t);
}

void Joint::OnEnable() {
  world().system<PhysicsWorld>().addJoint(*this);
}

void Joint::OnDisable() {
  if (auto* p = world().findSystem<PhysicsWorld>()) p->removeJoint(*this);
}

void Joint::axisFrame(btTransform& frame, const Vec3& axis, const Vec3& secondary) {
  Vec3 x = math::normalizeSafe(axis);
  // A zero axis falls back to right, so that the cross product below has a direction to work with.
  if (x == Vec3(0)) x = kRight;
  Vec3 y = secondary - x * glm::dot(secondary, x);
  // A secondary parallel to x leaves almost nothing once its part along x is removed; up or
  // forward takes over, whichever is not close to x.
  if (math::sqrMagnitude(y) < 1e-8f) y = std::abs(x.y) < 0.9f ? kUp - x * x.y : kForward - x * x.z;
  y = glm::normalize(y);
  const Vec3 z = glm::cross(x, y);
  // btMatrix3x3 takes its numbers row by row, which makes the three axes its columns.
  const btMatrix3x3 turn(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  frame.setBasis(frame.getBasis() * turn);
}

}  // namespace tv
