/*
 * Sweeps a beam towards -z in fixed steps, removes it past kGone, and fails the survival run when
 * the rider touches it. A touch counts only while isDead is 0 and the referee's Fin is 0, so one
 * run is not failed twice.
 */
#include "world/BeamMove.h"

#include "platform/physics/Collider.h"
#include "skater/ControllLast.h"
#include "world/HazardKit.h"

namespace tv {

void BeamMove::Awake() {
  isDead = 0;
  if (GameObject* rider = hazards::nearestWithTag(world(), "Player", transform().position()))
    CL = rider->getComponent<ControllLast>();
  hazards::referee(world(), MG, hazards::kSurvival);
}

void BeamMove::FixedUpdate() {
  // A beam with a nonzero DType stands still but still reacts to touch.
  if (DType != 0) return;
  Vec3 p = transform().position();
  p.z -= kStep;
  transform().setPosition(p);
  if (p.z < kGone) world().destroy(gameObject());
}

void BeamMove::OnTriggerEnter(Collider& other) {
  Component* mg = hazards::referee(world(), MG, hazards::kSurvival);
  if (!hazards::isRider(other) || isDead || hazards::readInt(mg, "Fin") != 0) return;
  world().destroy(gameObject());
  // Only a part tagged for it (a hit box) goes with the beam; the rider's body stays.
  if (other.gameObject().compareTag("Player")) world().destroy(other.gameObject());
  hazards::call(mg, "FalMissionEx");
  // Members are still used after destroy(), so isDead must block any further touch that arrives
  // before the beam is gone.
  isDead = 1;
}

TV_COMPONENT(BeamMove) {
  t.field("DType", &BeamMove::DType);
  t.field("isDead", &BeamMove::isDead);
  t.field("CL", &BeamMove::CL);
  t.field("MG", &BeamMove::MG);
}

}  // namespace tv
