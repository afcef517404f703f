/*
 * Turns the two stick axes into steer angles and motor torque on the wheel colliders once per
 * physics step, then has placeWheelVisual update the wheel models from them.
 */
#include "skater/BoardMove.h"

#include "platform/engine/World.h"
#include "platform/input/LegacyInput.h"
#include "skater/WheelVisual.h"

namespace tv {

void BoardMove::Start() {
  rb = gameObject().getComponent<Rigidbody>();
}

void BoardMove::FixedUpdate() {
  const float vertical = LegacyInput::GetAxis(world(), "Vertical");
  const float horizontal = LegacyInput::GetAxis(world(), "Horizontal");
  // At rest the last steer and torque stay on the wheels.
  if (vertical == 0 && horizontal == 0) return;
  for (AxleInfo& a : axleInfos) {
    WheelCollider* l = a.leftWheel.get();
    WheelCollider* r = a.rightWheel.get();
    for (WheelCollider* w : {l, r}) {
      // An axle may have one wheel unbound; the other still works.
      if (!w) continue;
      // With maxSteeringAngle 30 and horizontal 0.5 the wheel turns 15 degrees. Steering alone
      // writes a torque of 0, since vertical is then 0.
      if (a.steering) w->steerAngle = maxSteeringAngle * horizontal;
      if (a.motor) w->motorTorque = maxMotorTorque * vertical;
    }
    if (r) ApplyLocalPositionToVisuals(*r);
    if (l) ApplyLocalPositionToVisuals(*l);
  }
}

void BoardMove::ApplyLocalPositionToVisuals(WheelCollider& collider) {
  placeWheelVisual(collider);
}

TV_COMPONENT(BoardMove) {
  t.field("axleInfos", &BoardMove::axleInfos);
  t.field("maxMotorTorque", &BoardMove::maxMotorTorque);
  t.field("maxSteeringAngle", &BoardMove::maxSteeringAngle);
}

}  // namespace tv
