/*
 * Builds the JSON for UI test scenes and plays pointer input into a World. Each pointer helper
 * changes the input and then runs one frame, so a test can check the result straight after the
 * call.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/World.h"
#include "tests/support/TestWorld.h"

namespace tv::uitest {

inline WorldOptions options() {
  WorldOptions o;
  o.contentDir = std::string(TV_TEST_DIR) + "/platform/ui/fixtures/content";
  return o;
}

// A rect-transform component description: anchors both at `anchor`, pivot at the centre.
inline json rect(json anchor, json position, json size) {
  return {{"type", "RectTransform"},
          {"anchorMin", anchor},
          {"anchorMax", anchor},
          {"anchoredPosition", position},
          {"sizeDelta", size}};
}
inline json stretched() {
  return {{"type", "RectTransform"},
          {"anchorMin", {0, 0}},
          {"anchorMax", {1, 1}},
          {"sizeDelta", {0, 0}}};
}

inline void pointerDown(World& w, Vec2 at) {
  w.input().pointerDown(at);
  test::runFrames(w, 1);
}
inline void pointerMove(World& w, Vec2 at) {
  // Only the position changes, so a pointer that is down stays down and this acts as a drag.
  w.input().pointer = at;
  test::runFrames(w, 1);
}
inline void pointerUp(World& w, Vec2 at) {
  w.input().pointerUp(at);
  test::runFrames(w, 1);
}

}  // namespace tv::uitest
