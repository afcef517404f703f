#include "skater/WheelController.h"

#include "platform/engine/World.h"

namespace tv {

void WheelController::Update() {
  if (!isRotating) return;
  const Vec3 turn = rotateDirection * (rotateSpeed * static_cast<float>(world().time().deltaTime));
  Transform& t = transform();
  t.setLocalRotation(t.localRotation() * math::euler(turn.x, turn.y, turn.z));
}

TV_COMPONENT(WheelController) {
  t.field("rotateDirection", &WheelController::rotateDirection);
  t.field("rotateSpeed", &WheelController::rotateSpeed);
  t.field("isRotating", &WheelController::isRotating);
}

}  // namespace tv
