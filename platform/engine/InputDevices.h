#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/engine/Math.h"

namespace tv {

// Raw device state for one frame, written by the window's event pump, the on-screen
// sticks and the headless script; the input-action system and the UI read it.
struct InputDevices {
  // Two-axis values of named stick paths: "move" and "trick" (on-screen sticks or the
  // script), "leftStick" and "rightStick" (gamepad).
  std::map<std::string, Vec2, std::less<>> sticks;
  // Keys held, by name: "Up", "Down", "Left", "Right", "Space", "Z", "Escape", ...
  std::set<std::string, std::less<>> keysHeld;
  std::set<std::string, std::less<>> keysPressedThisFrame;
  std::set<std::string, std::less<>> keysReleasedThisFrame;
  std::set<std::string, std::less<>> buttonsHeld;  // gamepad: "A", "B", "X", "Y", "Start"...

  // Pointer in window pixels, origin at the top left.
  Vec2 pointer{0};
  bool pointerHeld = false;
  bool pointerPressedThisFrame = false;
  bool pointerReleasedThisFrame = false;

  int screenWidth = 1280;
  int screenHeight = 720;

  Vec2 stick(std::string_view path) const {
    auto it = sticks.find(path);
    return it == sticks.end() ? Vec2(0) : it->second;
  }
  bool keyHeld(std::string_view key) const { return keysHeld.count(key) > 0; }

  void keyDown(const std::string& key) {
    if (keysHeld.insert(key).second) keysPressedThisFrame.insert(key);
  }
  void keyUp(const std::string& key) {
    if (keysHeld.erase(key)) keysReleasedThisFrame.insert(key);
  }
  void pointerDown(Vec2 at) {
    pointer = at;
    if (!pointerHeld) pointerPressedThisFrame = true;
    pointerHeld = true;
  }
  void pointerUp(Vec2 at) {
    pointer = at;
    if (pointerHeld) pointerReleasedThisFrame = true;
    pointerHeld = false;
  }
  // Edges last one frame.
  void clearEdges() {
    keysPressedThisFrame.clear();
    keysReleasedThisFrame.clear();
    pointerPressedThisFrame = false;
    pointerReleasedThisFrame = false;
  }
};

}  // namespace tv
