#pragma once

#include "platform/physics/Joint.h"

namespace tv {

// Turns about `axis` only, within [minLimit, maxLimit] degrees when useLimits is set.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minLimit = -45;
  float maxLimit = 45;

 protected:
  std::unique_ptr<btTypedConstraint> build(btRigidBody& a, const btTransform& frameA,
                                           btRigidBody* b,
                                           const btTransform& frameB) const override;
};

}  // namespace tv
