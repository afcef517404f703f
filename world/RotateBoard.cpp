/*
 * Scales angle by the step time, making it a rate per second: 90 with a 0.02 step turns 1.8.
 */
#include "world/RotateBoard.h"

#include "platform/engine/World.h"

namespace tv {

void RotateBoard::FixedUpdate() {
  transform().rotate(angle * static_cast<float>(world().time().fixedDeltaTime));
}

TV_COMPONENT(RotateBoard) {
  t.field("angle", &RotateBoard::angle);
}

}  // namespace tv
