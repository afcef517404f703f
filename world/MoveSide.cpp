/*
 * Runs the shared slide step with 0.1 and the range 0 to 8.
 */
#include "world/MoveSide.h"

#include "world/SlideKit.h"

namespace tv {

void MoveSide::FixedUpdate() {
  slide::step(*this, point, 0, 0.1f, 0.0f, 8.0f);
}

TV_COMPONENT(MoveSide) {
  t.field("point", &MoveSide::point);
}

}  // namespace tv
