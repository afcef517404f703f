#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"

namespace tv {

using json = nlohmann::json;
class LoadContext;
class World;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  double defaultValue = 0;
};

struct AnimatorCondition {
  enum class Op { True, False, Equals, NotEquals, Greater, Less };
  int parameter = 0;
  Op op = Op::True;
  double value = 0;
};

struct AnimatorTransition {
  int from = -1;  // kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalised time of the source state
  float duration = 0;                // blend, seconds
  float offset = 0;                  // normalised start time of the destination
  bool canTransitionToSelf = false;  // only matters for transitions from any state
};

struct AnimatorState {
  std::string name;
  std::string clipName;
  int clip = -1;  // index into the controller's clips; -1 for a motion without keys
  float length = 1;
  bool loop = false;
  float speed = 1;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  // Transitions from any state come first, then the others, each in asset order.
  std::vector<AnimatorTransition> transitions;
  // Per state, the indices of the transitions that may leave it (its own and those from any
  // state), in the order above: a step tries only these.
  std::vector<std::vector<int>> leaving;

  int findState(std::string_view stateName) const;
};

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

// A state-machine asset, content/animators/NAME.json. Immutable once loaded and shared
// by every animator that names it. Unknown keys are errors; keys starting "//" are notes.
//
//   {"parameters": [{"name": "isPush", "type": "bool|int|float|trigger", "default": false}],
//    "clips": [{"name": "pushxx", "length": 1, "loop": true,
//               "bones": {"LeftLeg": [{"t": 0, "rotation": [ex, ey, ez], "position": [..]}]},
//               "positions": {"board": [{"t": 0, "position": [x, y, z]}]}}],
//    "defaultState": "Ride",
//    "states": [{"name": "Push", "clip": "pushxx", "length": 1, "loop": true, "speed": 1}],
//    "transitions": [{"from": "Ride" | "Any", "to": "Push",
//                     "conditions": [{"param": "isTrick", "op": "equals", "value": 2}],
//                     "hasExitTime": false, "exitTime": 1, "duration": 0.2, "offset": 0,
//                     "canTransitionToSelf": false}],
//    "ikChains": {"LeftFoot": ["LeftUpLeg", "LeftLeg", "LeftFoot"]}}
//
// Ops: "true"/"false" for bools and triggers (a trigger's op may be left out), "equals",
// "notEquals", "greater", "less" with a value for ints and floats. Rotations are local
// Euler degrees. A state's clip defaults to the clip of its own name (which may have no
// keys: it then only names the motion); its length and loop default to the clip's. Several
// layers go in "layers": [{"name", "weight", "defaultState", "states", "transitions"}];
// layer 0 is the base, later ones override the bones they animate by their weight. A
// layer without "states" has one still looping state "Idle" (a panel's flags need no more).
class AnimatorController {
 public:
  static constexpr int kAnyState = -1;

  // Throws ContentError naming the file and the JSON pointer of the fault.
  static std::shared_ptr<const AnimatorController> load(World& world, std::string_view name);
  static std::shared_ptr<const AnimatorController> parse(const json& doc, LoadContext& ctx,
                                                         std::string name = {});

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;  // never empty
  std::vector<AnimationClip> clips;
  // Every bone any clip or IK chain names, and which channels the controller drives.
  std::vector<std::string> bones;
  std::vector<bool> drivesRotation, drivesPosition;
  // Per goal: upper, middle and end bone of a two-bone chain, or -1 when not set up.
  std::array<std::array<int, 3>, kIKGoalCount> ikChains{};

  int findParameter(std::string_view parameterName) const;
  int findClip(std::string_view clipName) const;
};

}  // namespace tv
