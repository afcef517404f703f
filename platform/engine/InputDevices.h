#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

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

  // The window's focus and its changes this frame in order (true: gained), from the
  // window's events or the script; every change counts, even one to the same state.
  bool focused = true;
  std::vector<bool> focusChanges;

  Vec2 stick(std::string_view path) const {
    auto it = sticks.find(path);
    return it == sticks.end() ? Vec2(0) : it->second;
  }
  bool keyHeld(std::string_view key) const { return keysHeld.count(key) > 0; }
  // Every device writes its sticks through here: a value outside -1..1 (or not a number)
  // would grow without bound in the ride's turning and spread to the cameras.
  void setStick(std::string_view path, Vec2 value) {
    auto axis = [](float v) { return v == v ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    Vec2 clamped{axis(value.x), axis(value.y)};
    if (auto it = sticks.find(path); it != sticks.end())
      it->second = clamped;
    else
      sticks.emplace(std::string(path), clamped);
  }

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
  void focusChanged(bool gained) {
    focused = gained;
    focusChanges.push_back(gained);
  }
  // Edges last one frame.
  void clearEdges() {
    focusChanges.clear();
    keysPressedThisFrame.clear();
    keysReleasedThisFrame.clear();
    pointerPressedThisFrame = false;
    pointerReleasedThisFrame = false;
  }
};

}  // namespace tv
