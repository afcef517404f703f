/*
 * Schedules its own removal in Awake, so no step code is needed.
 */
#include "world/DestroyAuto.h"

#include "platform/engine/World.h"

namespace tv {

void DestroyAuto::Awake() {
  world().destroy(gameObject(), kSeconds);
}

TV_COMPONENT(DestroyAuto) {}

}  // namespace tv
