#pragma once

#include <algorithm>

#include "platform/engine/Math.h"

namespace tv {

// An axis-aligned rectangle. In canvas space y grows upwards from the bottom left; in
// screen space (window pixels) y grows downwards from the top left.
struct UiRect {
  Vec2 min{0};
  Vec2 max{0};

  static UiRect fromSize(Vec2 origin, Vec2 size) { return {origin, origin + size}; }
  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  UiRect intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  bool operator==(const UiRect&) const = default;
};

}  // namespace tv
