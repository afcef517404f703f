/*
 * Does the same spawn, spare and replace cycle for "FreePlayerS": Awake creates rider and spare,
 * and FixedUpdate advances the spare and logs DieExport before acting on it.
 */
#include "modes/StageContoller2.h"

#include "modes/RiderSpawn.h"
#include "platform/engine/World.h"
#include "skater/ControllLast.h"

namespace tv {

void StageContoller2::Awake() {
  riders::spawn(world(), "FreePlayerS", {0, 4, 0}, PlayerF, PlayerScript);
  spare_.prepare(world(), "FreePlayerS", true);
}

void StageContoller2::OnDestroy() {
  spare_.cancel();
}

void StageContoller2::FixedUpdate() {
  spare_.advance();
  ControllLast* rider = PlayerScript.get();
  world().log().info(fmt::format("YRE{}", rider ? rider->DieExport : 0));
  // Only the value 1 starts a replacement; a missing rider is logged as 0 and left alone.
  if (!rider || rider->DieExport != 1) return;
  riders::replaceFallen(*this, *rider, "FreePlayerS", RePosition, PlayerF, PlayerScript, spare_);
}

TV_COMPONENT(StageContoller2) {
  t.field("PlayerScript", &StageContoller2::PlayerScript);
  t.field("PlayerF", &StageContoller2::PlayerF);
  t.field("RePosition", &StageContoller2::RePosition);
}

}  // namespace tv
