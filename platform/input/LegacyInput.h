#pragma once

#include <string_view>

#include "platform/engine/Math.h"

namespace tv {

class World;

// Named axes and the pointer, read straight from the frame's raw devices.
class LegacyInput {
 public:
  // "Horizontal": Right minus Left arrow, the pad's left stick x, the "move" stick x.
  // "Vertical": Up minus Down arrow, and the same sticks' y. The most deflected source
  // wins; the result lies in -1..1 and is not smoothed. Other names throw
  // std::invalid_argument.
  static float GetAxis(World& world, std::string_view axis);

  // Pointer in window pixels, origin at the top left.
  static Vec2 pointerPosition(World& world);
  static bool pointerHeld(World& world);
  // Edges of this frame only.
  static bool pointerDown(World& world);
  static bool pointerUp(World& world);
};

}  // namespace tv
