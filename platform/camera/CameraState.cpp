/*
 * Mixes two camera views field by field for the brain's blends.
 */
#include "platform/camera/CameraState.h"

namespace tv {

CameraState CameraState::lerp(const CameraState& a, const CameraState& b, float t) {
  // A t outside 0 to 1 gives an end view, not one beyond.
  t = math::clamp01(t);
  CameraState s;
  s.position = math::lerp(a.position, b.position, t);
  s.rotation = math::slerp(a.rotation, b.rotation, t);
  s.fieldOfView = math::lerp(a.fieldOfView, b.fieldOfView, t);
  s.nearClip = math::lerp(a.nearClip, b.nearClip, t);
  s.farClip = math::lerp(a.farClip, b.farClip, t);
  return s;
}

}  // namespace tv
