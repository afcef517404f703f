/*
 * Registers the hinge's fields and builds a Bullet hinge constraint, with its limits in radians
 * when they are switched on.
 */
#include "platform/physics/HingeJoint.h"

#include "platform/engine/Registry.h"
#include "platform/physics/BulletConvert.h"

namespace tv {

TV_COMPONENT(HingeJoint) {
  t.inherit<Joint>(&Joint::describeFields);
  t.field("useLimits", &HingeJoint::useLimits);
  t.field("minLimit", &HingeJoint::minLimit);
  t.field("maxLimit", &HingeJoint::maxLimit);
}

std::unique_ptr<btTypedConstraint> HingeJoint::build(btRigidBody& a, const btTransform& fa,
                                                     btRigidBody* b, const btTransform& fb) const {
  // Bullet hinges turn about their frame's z: put `axis` there.
  btTransform frameA = fa, frameB = fb;
  // The second axis must not run along the first, so up gives way to forward once the axis is
  // within about 26 degrees of vertical.
  const Vec3 side = std::abs(math::normalizeSafe(axis).y) < 0.9f ? kUp : kForward;
  axisFrame(frameA, axis, side);
  axisFrame(frameB, axis, side);
  // The columns send the new x, y and z to the old y, z and x. That is a pure rotation, so the
  // frame stays right-handed.
  const btMatrix3x3 zFirst(0, 0, 1, 1, 0, 0, 0, 1, 0);  // the new z is the old x
  frameA.setBasis(frameA.getBasis() * zFirst);
  frameB.setBasis(frameB.getBasis() * zFirst);
  std::unique_ptr<btHingeConstraint> h =
      b ? std::make_unique<btHingeConstraint>(a, *b, frameA, frameB)
        : std::make_unique<btHingeConstraint>(a, frameA);
  if (useLimits) h->setLimit(minLimit * math::kDeg2Rad, maxLimit * math::kDeg2Rad);
  return h;
}

}  // namespace tv
