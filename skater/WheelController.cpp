/*
 * Turns the object each frame while isRotating is set, scaled by frame time: 360 degrees per
 * second at 1/60 s gives 6 degrees.
 */
#include "skater/WheelController.h"

#include "platform/engine/World.h"

namespace tv {

void WheelController::Update() {
  if (!isRotating) return;
  const Vec3 turn = rotateDirection * (rotateSpeed * static_cast<float>(world().time().deltaTime));
  if (!stepKnown_ || !math::sameBits(turn, lastTurn_)) {
    stepKnown_ = true;
    lastTurn_ = turn;
    lastStep_ = math::euler(turn.x, turn.y, turn.z);
  }
  Transform& t = transform();
  // Multiplying on the right applies the step about the wheel's own axes.
  t.setLocalRotation(t.localRotation() * lastStep_);
}

TV_COMPONENT(WheelController) {
  t.field("rotateDirection", &WheelController::rotateDirection);
  t.field("rotateSpeed", &WheelController::rotateSpeed);
  t.field("isRotating", &WheelController::isRotating);
}

}  // namespace tv
