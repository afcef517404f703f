#pragma once

#include <algorithm>

#include "platform/engine/Math.h"

namespace tv {

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};  // half the size

  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) {
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  // The point of the box nearest to p (p itself when inside).
  Vec3 closestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }
  void encapsulate(const Vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  bool intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(o.center - center);
    const Vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
};

}  // namespace tv
