/*
 * Gives the input tests one valid asset text to share, plus a tolerant vector comparison.
 * Positions inside the text matter: the asset tests reach into it by JSON pointer, so
 * /maps/0/bindings/11 has to stay Jump's pad button and 13 the trick stick, and a composite
 * appended to the 14 bindings is expected at index 14. New bindings therefore shift those cases
 * unless the cases are changed too. The omissions count as well: Steer's parts carry neither
 * action nor groups, which the mask and default-value tests depend on.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Math.h"

namespace tv::test {

// A small asset: "Move" (pad stick and arrows, normalised diagonals), "Steer" (arrows,
// raw diagonals), "Jump" (a button), "Aim" (the on-screen trick stick only).
inline const char* kTestAssetJson = R"json({
  "name": "Test",
  "maps": [{
    "name": "Ride", "id": "00000000-0000-0000-0000-000000000001",
    "actions": [
      {"name": "Move", "type": "Value", "id": "a1", "expectedControlType": "Vector2"},
      {"name": "Steer", "type": "Value", "id": "a2", "expectedControlType": "Vector2"},
      {"name": "Jump", "type": "Button", "id": "a3", "expectedControlType": "Button"},
      {"name": "Aim", "type": "Value", "id": "a4", "expectedControlType": "Vector2"}
    ],
    "bindings": [
      {"path": "<Gamepad>/leftStick", "action": "Move", "groups": "Pad"},
      {"name": "2D Vector", "path": "2DVector", "action": "Move", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/upArrow", "action": "Move", "isPartOfComposite": true, "groups": "Keys"},
      {"name": "down", "path": "<Keyboard>/downArrow", "action": "Move", "isPartOfComposite": true, "groups": "Keys"},
      {"name": "left", "path": "<Keyboard>/leftArrow", "action": "Move", "isPartOfComposite": true, "groups": "Keys"},
      {"name": "right", "path": "<Keyboard>/rightArrow", "action": "Move", "isPartOfComposite": true, "groups": "Keys"},
      {"name": "Arrows", "path": "2DVector(mode=1)", "action": "Steer", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/upArrow", "isPartOfComposite": true},
      {"name": "down", "path": "<Keyboard>/downArrow", "isPartOfComposite": true},
      {"name": "left", "path": "<Keyboard>/leftArrow", "isPartOfComposite": true},
      {"name": "right", "path": "<Keyboard>/rightArrow", "isPartOfComposite": true},
      {"path": "<Gamepad>/buttonSouth", "action": "Jump", "groups": "Pad"},
      {"path": "<Keyboard>/space", "action": "Jump", "groups": "Keys"},
      {"path": "<OnScreenStick>/trick", "action": "Aim"}
    ]
  }],
  "controlSchemes": [{"name": "Pad", "bindingGroup": "Pad",
                      "devices": [{"devicePath": "<Gamepad>", "isOptional": false, "isOR": false}]}]
})json";

// The tolerance is absolute and applies to x and y separately, enough to absorb the rounding of a
// normalised diagonal. The optional text names the table row in a failure, since many cases share
// one call.
inline void expectVec(Vec2 got, Vec2 want, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

}  // namespace tv::test
