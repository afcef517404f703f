/*
 * Creates one "FreePlayerCC" rider when the scene wakes and registers its fields; with no step
 * method, nothing happens after that.
 */
#include "modes/StageControllerCC.h"

#include "modes/RiderSpawn.h"
#include "skater/ControllLast.h"

namespace tv {

void StageControllerCC::Awake() {
  riders::spawn(world(), "FreePlayerCC", {0, 4, 0}, PlayerF, PlayerScript);
}

TV_COMPONENT(StageControllerCC) {
  t.field("PlayerScript", &StageControllerCC::PlayerScript);
  t.field("PlayerF", &StageControllerCC::PlayerF);
  t.field("RePosition", &StageControllerCC::RePosition);
}

}  // namespace tv
