#pragma once

#include "platform/engine/Math.h"

namespace tv {

// What a camera shows: the pose and lens the brain blends and hands to the renderer.
struct CameraState {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;

  // a at t = 0, b at t = 1.
  static CameraState lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace tv
