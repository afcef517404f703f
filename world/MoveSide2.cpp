/*
 * Runs the shared slide step with 0.1 and the range -8 to 0.
 */
#include "world/MoveSide2.h"

#include "world/SlideKit.h"

namespace tv {

void MoveSide2::FixedUpdate() {
  slide::step(*this, point, 0, 0.1f, -8.0f, 0.0f);
}

TV_COMPONENT(MoveSide2) {
  t.field("point", &MoveSide2::point);
}

}  // namespace tv
