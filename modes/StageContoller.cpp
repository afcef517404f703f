/*
 * Keeps a "FreePlayer" in the scene: Awake creates the rider and a complete spare, and each fixed
 * step builds a little of the next spare, then swaps in a new rider once DieExport reads 1.
 */
#include "modes/StageContoller.h"

#include "modes/RiderSpawn.h"
#include "platform/engine/World.h"
#include "skater/ControllLast.h"

namespace tv {

void StageContoller::Awake() {
  riders::spawn(world(), "FreePlayer", {0, 4, 0}, PlayerF, PlayerScript);
  spare_.prepare(world(), "FreePlayer", true);
}

void StageContoller::OnDestroy() {
  spare_.cancel();
}

void StageContoller::FixedUpdate() {
  spare_.advance();
  // Null when the template could not be created; the scene then runs on and nothing is replaced.
  ControllLast* rider = PlayerScript.get();
  if (!rider || rider->DieExport != 1) return;
  // The drone survives the rider it followed.
  if (GameObject* drone = riders::replaceFallen(*this, *rider, "FreePlayer", RePosition, PlayerF,
                                                PlayerScript, spare_, "Drone1"))
    Drone = drone->handle();
}

TV_COMPONENT(StageContoller) {
  t.field("PlayerScript", &StageContoller::PlayerScript);
  t.field("PlayerF", &StageContoller::PlayerF);
  t.field("RePosition", &StageContoller::RePosition);
  t.field("Drone", &StageContoller::Drone);
}

}  // namespace tv
