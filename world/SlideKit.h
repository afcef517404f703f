#pragma once

// The sliding and rising obstacles: one axis, one step, a sweep between two bounds.

#include "platform/engine/Component.h"

namespace tv::slide {

// Forward by `step` while `point` is 0 and below `upper`; else back, and forward again
// once below `lower`.
inline void step(Component& c, int& point, int axis, float step, float lower, float upper) {
  Vec3 p = c.transform().position();
  if (point == 0 && p[axis] < upper) {
    p[axis] += step;
  } else {
    point = 1;
    p[axis] -= step;
    if (p[axis] < lower) point = 0;
  }
  c.transform().setPosition(p);
}

}  // namespace tv::slide
