/*
 * Answers axis and pointer queries directly from the world's current devices, keeping no state
 * between calls.
 */
#include "platform/input/LegacyInput.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/World.h"

namespace tv {

float LegacyInput::GetAxis(World& world, std::string_view axis) {
  const InputDevices& in = world.input();
  float keys = 0;
  int component = 0;
  if (axis == "Horizontal") {
    // Opposite arrows held together cancel to 0, which leaves the sticks to decide.
    keys = (in.keyHeld("Right") ? 1.0f : 0.0f) - (in.keyHeld("Left") ? 1.0f : 0.0f);
  } else if (axis == "Vertical") {
    keys = (in.keyHeld("Up") ? 1.0f : 0.0f) - (in.keyHeld("Down") ? 1.0f : 0.0f);
    component = 1;
  } else {
    throw std::invalid_argument(fmt::format("no input axis '{}' (Horizontal, Vertical)", axis));
  }
  // Keys go first and a stick must be strictly further out to replace them: with Left held (-1), a
  // stick at 0.6 changes nothing, while with no key held it gives 0.6.
  float best = keys;
  for (const char* stick : {"leftStick", "move"}) {
    const float v = in.stick(stick)[component];
    if (std::abs(v) > std::abs(best)) best = v;
  }
  return std::clamp(best, -1.0f, 1.0f);
}

Vec2 LegacyInput::pointerPosition(World& world) {
  return world.input().pointer;
}

bool LegacyInput::pointerHeld(World& world) {
  return world.input().pointerHeld;
}

bool LegacyInput::pointerDown(World& world) {
  return world.input().pointerPressedThisFrame;
}

bool LegacyInput::pointerUp(World& world) {
  return world.input().pointerReleasedThisFrame;
}

}  // namespace tv
