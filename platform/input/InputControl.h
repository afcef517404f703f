#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/InputDevices.h"
#include "platform/engine/Math.h"

namespace tv {

// A control named by a binding path, read from the raw device state of the frame.
// Paths are "<Layout>/control", matched without regard to case:
//
//   <Gamepad>/leftStick    stick "leftStick" (a pad) or "move" (the on-screen steering
//                          stick and the headless script), whichever is deflected more
//   <Gamepad>/rightStick   stick "rightStick" (a pad) or "trick" (on-screen trick stick)
//   <OnScreenStick>/move   stick "move" only; <OnScreenStick>/trick: stick "trick" only
//   <Gamepad>/buttonSouth, buttonEast, buttonWest, buttonNorth, start, select,
//     leftShoulder, rightShoulder, leftTrigger, rightTrigger, leftStickPress,
//     rightStickPress, dpad/up, dpad/down, dpad/left, dpad/right
//                          pad buttons held: "A", "B", "X", "Y", "Start", "Back",
//                          "LeftShoulder", ... "DpadUp" ... (see GamepadInput)
//   <Keyboard>/upArrow, downArrow, leftArrow, rightArrow
//                          keys held "Up", "Down", "Left", "Right"
//   <Keyboard>/space, enter, escape, leftShift, rightShift, a..z, 0..9
//                          keys "Space", "Enter", "Escape", "Shift", "A".."Z", "0".."9"
//   <Pointer>/press        pointer held; <Pointer>/position: pointer in pixels, top left
//
// On-screen sticks emulate pad sticks, so the bindings a player's pad drives are the
// ones the touch sticks and the script drive too.
class InputControl {
 public:
  enum class Kind { Stick, Button, Position };

  // Empty for a path no device offers.
  static std::optional<InputControl> resolve(std::string_view path);

  const std::string& path() const { return path_; }
  // The device layout in the path, without brackets, as written: "Gamepad".
  const std::string& layout() const { return layout_; }
  Kind kind() const { return kind_; }
  // Buttons read (0 or 1, 0).
  Vec2 read(const InputDevices& devices) const;

 private:
  enum class Source { Sticks, Keys, Buttons, PointerPress, PointerPosition };
  InputControl(std::string path, std::string layout, Kind kind, Source source,
               std::vector<std::string> names);

  std::string path_;
  std::string layout_;
  Kind kind_;
  Source source_;
  std::vector<std::string> names_;  // raw stick, key or button names
};

}  // namespace tv
