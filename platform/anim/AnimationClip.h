#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace tv {

// One bone's local rotation and position for a pose; the flags say which channels a clip
// (or a blend of clips) actually set, so unset ones fall back to the rest pose or to a
// lower layer.
struct BonePose {
  Quat rotation{1, 0, 0, 0};
  Vec3 position{0};
  bool hasRotation = false;
  bool hasPosition = false;
};
using Pose = std::vector<BonePose>;

// Keyframed local rotations (and optional positions) of named bones. Bones are indices
// into the controller's bone table.
class AnimationClip {
 public:
  struct RotationKey {
    float t = 0;
    Quat value{1, 0, 0, 0};
  };
  struct PositionKey {
    float t = 0;
    Vec3 value{0};
  };
  struct Track {
    int bone = 0;
    std::vector<RotationKey> rotations;  // ascending t
    std::vector<PositionKey> positions;  // ascending t
  };

  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<Track> tracks;

  // Writes the clip's value at `seconds` into `pose` for every bone it animates. Before
  // the first key the first holds, after the last the last holds.
  void sample(float seconds, Pose& pose) const;
};

// Blends b over a by weight w per bone; a channel set on one side only blends against
// `rest` (the bone's rest value) so a bone eases out when a clip stops animating it.
void blendPoses(const Pose& a, const Pose& b, float w, const Pose& rest, Pose& out);

}  // namespace tv
