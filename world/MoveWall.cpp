/*
 * Slides on index 1, not 0, with 0.2 where the side movers pass 0.1.
 */
#include "world/MoveWall.h"

#include "world/SlideKit.h"

namespace tv {

void MoveWall::FixedUpdate() {
  slide::step(*this, point, 1, 0.2f, 0.0f, 8.0f);
}

TV_COMPONENT(MoveWall) {
  t.field("point", &MoveWall::point);
}

}  // namespace tv
