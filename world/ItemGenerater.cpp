/*
 * At count 5 six steps make one set each and check stops at 6; count 6 clears check, ready for 10.
 */
#include "world/ItemGenerater.h"

#include "world/HazardKit.h"

namespace tv {

void ItemGenerater::FixedUpdate() {
  if (count == 0 || count % kEvery != 0) {
    check = 0;
    return;
  }
  if (check >= kSets) return;
  Random& r = world().random();
  const int x = r.range(-40, 40);
  const int z = r.range(-15, 80);
  hazards::make(world(), "Items", Vec3(x, 0, z), math::identity());
  check += 1;
}

TV_COMPONENT(ItemGenerater) {
  t.field("count", &ItemGenerater::count);
  t.field("check", &ItemGenerater::check);
}

}  // namespace tv
