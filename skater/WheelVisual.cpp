/*
 * Copies the pose the collider computes for its wheel onto the first child; without a child
 * nothing is moved.
 */
#include "skater/WheelVisual.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/WheelCollider.h"

namespace tv {

void placeWheelVisual(WheelCollider& collider) {
  GameObject* visual = collider.transform().child(0);
  if (!visual) return;
  Vec3 p{0};
  Quat q{1, 0, 0, 0};
  collider.GetWorldPose(p, q);
  visual->transform().setPositionAndRotation(p, q);
}

}  // namespace tv
