/*
 * Registers the joint's fields and turns its axes and degree limits into a Bullet cone-twist
 * constraint, whose twist turns about the frame's x axis.
 */
#include "platform/physics/CharacterJoint.h"

#include <algorithm>

#include "platform/engine/Registry.h"
#include "platform/physics/BulletConvert.h"

namespace tv {

TV_COMPONENT(CharacterJoint) {
  t.inherit<Joint>(&Joint::describeFields);
  t.field("swingAxis", &CharacterJoint::swingAxis);
  t.field("lowTwistLimit", &CharacterJoint::lowTwistLimit);
  t.field("highTwistLimit", &CharacterJoint::highTwistLimit);
  t.field("swing1Limit", &CharacterJoint::swing1Limit);
  t.field("swing2Limit", &CharacterJoint::swing2Limit);
}

std::unique_ptr<btTypedConstraint> CharacterJoint::build(btRigidBody& a, const btTransform& fa,
                                                         btRigidBody* b,
                                                         const btTransform& fb) const {
  btTransform frameA = fa, frameB = fb;
  axisFrame(frameA, axis, swingAxis);
  axisFrame(frameB, axis, swingAxis);
  // Bullet's twist range is symmetric: centre it by turning body A's frame.
  const float low = std::min(lowTwistLimit, highTwistLimit);
  const float high = std::max(lowTwistLimit, highTwistLimit);
  // Limits of -20 and 70 have their middle at 25 degrees, so frame A turns by 25 and the twist
  // span set below is 45 to either side. The min and max above let the two limits come in either
  // order.
  const btQuaternion mid(btVector3(1, 0, 0), (low + high) * 0.5f * math::kDeg2Rad);
  frameA.setBasis(frameA.getBasis() * btMatrix3x3(mid));
  std::unique_ptr<btConeTwistConstraint> c =
      b ? std::make_unique<btConeTwistConstraint>(a, *b, frameA, frameB)
        : std::make_unique<btConeTwistConstraint>(a, frameA);
  // Bullet's first swing span turns about the frame's z, the second about its y.
  auto span = [](float degrees) { return std::max(std::abs(degrees), 3.0f) * math::kDeg2Rad; };
  // Spans are half-angles in radians. A limit under 3 degrees, zero included, is widened to 3, and
  // a negative one counts by its size.
  c->setLimit(span(swing2Limit), span(swing1Limit), span((high - low) * 0.5f));
  return c;
}

}  // namespace tv
