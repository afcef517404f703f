/*
 * Reduces keys and left stick to 1, -1 or 0; with both sides held, right wins.
 */
#include "runner/AnalogRide.h"

namespace tv::runner {

int heldSide(World& world) {
  const InputDevices& in = world.input();
  const float stickX = in.stick("leftStick").x;
  if (in.keysHeld.count("Right") || stickX > kStickSwipe) return 1;
  if (in.keysHeld.count("Left") || stickX < -kStickSwipe) return -1;
  return 0;
}

}  // namespace tv::runner
