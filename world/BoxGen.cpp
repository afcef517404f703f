/*
 * Scatters boxes at random over the ground at y 0: a first batch from Awake, then one more for
 * each DesBox call.
 */
#include "world/BoxGen.h"

#include "world/HazardKit.h"

namespace tv {

void BoxGen::Awake() {
  for (int i = 0; i < kStartBoxes; ++i) DesBox();
}

void BoxGen::DesBox() {
  Random& r = world().random();
  const float x = clearOfStrip(r.range(-90.0f, 160.0f));
  const float z = r.range(-170.0f, 260.0f);
  hazards::make(world(), "Box", Vec3(x, 0, z), math::identity());
}

TV_COMPONENT(BoxGen) {
  t.method("DesBox", &BoxGen::DesBox);
}

}  // namespace tv
