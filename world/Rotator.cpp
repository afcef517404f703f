/*
 * Spins a transform at a rate independent of frame rate.
 */
#include "world/Rotator.h"

#include "platform/engine/World.h"

namespace tv {

void Rotator::Update() {
  // At speed 90, a 0.5-second frame adds 45 degrees.
  transform().rotate(Vec3(0, speed * static_cast<float>(world().time().deltaTime), 0),
                     Transform::Space::World);
}

TV_COMPONENT(Rotator) {
  t.field("speed", &Rotator::speed);
}

}  // namespace tv
