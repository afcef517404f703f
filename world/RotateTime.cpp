/*
 * Turns a transform in fixed steps, gated by one flag.
 */
#include "world/RotateTime.h"

#include "platform/engine/World.h"

namespace tv {

void RotateTime::FixedUpdate() {
  // Any nonzero value, even negative, pauses turning; 0 resumes it.
  if (Check != 0) return;
  transform().rotate(angle * static_cast<float>(world().time().fixedDeltaTime));
}

TV_COMPONENT(RotateTime) {
  t.field("angle", &RotateTime::angle);
  t.field("Check", &RotateTime::Check);
}

}  // namespace tv
