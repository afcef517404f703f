#include "world/SwitchWall.h"

namespace tv {

void SwitchWall::Awake() {
  step = 0;
}

void SwitchWall::FixedUpdate() {
  if (++step < kEvery) return;
  step = 0;
  Vec3 p = transform().position();
  // Exact lane values, as placed and as written here.
  if (p.x == 0)
    p.x = -8;
  else if (p.x == -8)
    p.x = 8;
  else if (p.x == 8)
    p.x = 0;
  transform().setPosition(p);
}

TV_COMPONENT(SwitchWall) {
  t.field("step", &SwitchWall::step);
}

}  // namespace tv
