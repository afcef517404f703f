/*
 * Turns keyframes into poses and mixes two poses into one. Sampling writes only the channels a
 * track has keys for and flags them; blending reads those flags to decide where the rest pose must
 * stand in.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace tv {

namespace {

// Needs at least one key, in ascending time. For keys at 0, 0.5 and 1 and t = 0.6, the search
// gives the key at 1, the one before it is 0.5, and the weight is 0.2.
template <typename Key, typename Mix>
auto sampleKeys(const std::vector<Key>& keys, float t, Mix mix) {
  if (t <= keys.front().t) return keys.front().value;
  if (t >= keys.back().t) return keys.back().value;
  auto hi =
      std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.t; });
  auto lo = hi - 1;
  const float span = hi->t - lo->t;
  return mix(lo->value, hi->value, span > 0 ? (t - lo->t) / span : 1.0f);
}

}  // namespace

void AnimationClip::sample(float seconds, Pose& pose) const {
  // The pose must already be large enough for every track's bone; channels without keys keep what
  // they held.
  for (const Track& track : tracks) {
    BonePose& b = pose[track.bone];
    if (!track.rotations.empty()) {
      b.rotation = sampleKeys(track.rotations, seconds, [](const Quat& x, const Quat& y, float w) {
        return math::slerp(x, y, w);
      });
      b.hasRotation = true;
    }
    if (!track.positions.empty()) {
      b.position = sampleKeys(track.positions, seconds, [](const Vec3& x, const Vec3& y, float w) {
        return x + (y - x) * w;
      });
      b.hasPosition = true;
    }
  }
}

void blendPoses(const Pose& a, const Pose& b, float w, const Pose& rest, Pose& out) {
  out.resize(a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    const BonePose& x = a[i];
    const BonePose& y = b[i];
    BonePose& o = out[i];
    // The output flags are written before the inputs are read, so `out` must not be `a` or `b`.
    // `b` and `rest` need at least as many bones as `a`.
    o.hasRotation = x.hasRotation || y.hasRotation;
    o.hasPosition = x.hasPosition || y.hasPosition;
    if (o.hasRotation) {
      const Quat& from = x.hasRotation ? x.rotation : rest[i].rotation;
      const Quat& to = y.hasRotation ? y.rotation : rest[i].rotation;
      o.rotation = math::slerp(from, to, w);
    }
    if (o.hasPosition) {
      const Vec3& from = x.hasPosition ? x.position : rest[i].position;
      const Vec3& to = y.hasPosition ? y.position : rest[i].position;
      o.position = from + (to - from) * math::clamp01(w);
    }
  }
}

}  // namespace tv
