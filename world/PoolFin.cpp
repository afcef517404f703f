/*
 * Calls FalMissionEx on the mission referee when the rider enters; without a referee nothing
 * happens.
 */
#include "world/PoolFin.h"

#include "world/HazardKit.h"

namespace tv {

void PoolFin::OnTriggerEnter(Collider& other) {
  if (!hazards::isRider(other)) return;
  hazards::call(hazards::referee(world(), referee_, hazards::kMission), "FalMissionEx");
}

TV_COMPONENT(PoolFin) {}

}  // namespace tv
