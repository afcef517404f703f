#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/Rigidbody.h"
#include "skater/AxleInfo.h"

namespace tv {

// A board on wheel colliders, steered and driven straight from the stick axes.
class BoardMove : public Component {
 public:
  std::vector<AxleInfo> axleInfos;
  float maxMotorTorque = 0;
  float maxSteeringAngle = 0;  // degrees
  Ref<Rigidbody> rb;

  void Start() override;
  void FixedUpdate() override;
  void ApplyLocalPositionToVisuals(WheelCollider& collider);
};

}  // namespace tv
