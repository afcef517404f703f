/*
 * GenCount climbs from 0 to 201 in 201 steps; the next step makes the beam and restarts it.
 */
#include "world/GenBeam.h"

#include "world/HazardKit.h"

namespace tv {

void GenBeam::FixedUpdate() {
  if (GenCount <= kWait) {
    GenCount += 1;
    return;
  }
  hazards::make(world(), "BeamTate", Vec3(0, 0.05f, 200), math::euler(0, 0, 90));
  GenCount = 0;
}

TV_COMPONENT(GenBeam) {
  t.field("GenCount", &GenBeam::GenCount);
}

}  // namespace tv
