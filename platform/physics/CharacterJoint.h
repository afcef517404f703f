#pragma once

#include "platform/physics/Joint.h"

namespace tv {

// A ball joint with a twist range about `axis` and swing ranges about `swingAxis` and the
// third axis: what holds ragdoll bones together loosely. Limits in degrees.
class CharacterJoint : public Joint {
 public:
  Vec3 swingAxis{0, 1, 0};
  float lowTwistLimit = -20;
  float highTwistLimit = 70;
  float swing1Limit = 40;  // about swingAxis
  float swing2Limit = 40;  // about the axis across both

 protected:
  std::unique_ptr<btTypedConstraint> build(btRigidBody& a, const btTransform& frameA,
                                           btRigidBody* b,
                                           const btTransform& frameB) const override;
};

}  // namespace tv
