/*
 * Completes a grind zone: a grinding rider's contact starts Count, FixedUpdate then carries it on
 * alone, and past 30 the referee's ItemNum rises and the zone is destroyed.
 */
#include "modes/Term2.h"

#include "modes/MissionGUI.h"
#include "modes/Term1.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "skater/ControllLast.h"

namespace tv {

void Term2::Awake() {
  MC = Term1::referee(world());
}

void Term2::OnTriggerStay(Collider& other) {
  GameObject* rider = Term1::riderOf(other);
  const ControllLast* cl = rider ? rider->getComponent<ControllLast>() : nullptr;
  if (cl && cl->grind == 1) Count += 1;
}

void Term2::FixedUpdate() {
  if (Count <= 0 || done_) return;
  // Contact adds to Count as well. One contact gives 1, and 30 steps later 31 completes the zone;
  // one collider grinding throughout adds 2 a step and needs 16.
  Count += 1;
  if (Count <= 30) return;
  if (!MC) MC = Term1::referee(world());
  if (MissionGUI* mc = MC.get()) mc->ItemNum += 1;
  done_ = true;  // destruction waits for the end of the frame
  world().destroy(gameObject());
  Count = 0;
}

TV_COMPONENT(Term2) {
  t.field("MC", &Term2::MC);
  t.field("Player", &Term2::Player);
  t.field("Count", &Term2::Count);
}

}  // namespace tv
