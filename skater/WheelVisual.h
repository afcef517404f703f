#pragma once

namespace tv {

class WheelCollider;

// Puts the wheel's first child, its visible wheel, where the collider's wheel is now.
void placeWheelVisual(WheelCollider& collider);

}  // namespace tv
